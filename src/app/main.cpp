/*
 * Creates the application and its UI port. It ends with the status Start returns, or runs the
 * application when Start returns none.
 */
#include "command_line.h"
#include "main_frame.h"
#include "qm_app.h"
#include "qt_ui.h"

int main(int argc, char** argv) {
  qm::app::QMApp application(argc, argv);
  Q_INIT_RESOURCE(quillmarshal);
  qm::app::QtUi ui(nullptr);
  return qm::app::GuardedRun(ui, [&application] {
    if (auto status = application.Start(qm::app::CommandLineText(application.arguments()))) return *status;
    return application.Run();
  });
}
