/*
 * Chooses between two runs from the arguments: a "--print" anywhere among them makes a PDF
 * printout on the offscreen platform with no window and ends. Otherwise the application object
 * starts its frame and block window and runs the message loop, and an exception escaping start-up
 * or the loop becomes a message box and exit code -1.
 */
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "app/output/print_commands.h"
#include "app/shell/command_line.h"
#include "app/shell/main_frame.h"
#include "app/shell/qm_app.h"
#include "app/widgets/qt_ui.h"

namespace {

// `quillmarshal --print blocks|pairings FILE -o OUT.pdf [--draft]`: the printout as a PDF file, on the
// offscreen platform, without a window.
int PrintWithoutScreen(int argc, char** argv) {
  // This must be set before QApplication exists, because the platform plugin is chosen when it is
  // constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QString error;
  const std::optional<qm::app::PrintRequest> request =
      qm::app::ParsePrintRequest(application.arguments(), error);
  if (!error.isEmpty() || !request) {
    std::fprintf(stderr,
                 "quillmarshal: %s\nusage: quillmarshal --print blocks|pairings FILE -o OUT.pdf [--draft]\n",
                 error.toLocal8Bit().constData());
    // Exit status 2 marks a print request that could not be parsed.
    return 2;
  }
  return qm::app::PrintToPdf(*request);
}

}  // namespace

int main(int argc, char** argv) {
  // The scan starts at 1 to skip the program's own name.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--print") == 0) return PrintWithoutScreen(argc, argv);
  qm::app::QMApp application(argc, argv);
  Q_INIT_RESOURCE(quillmarshal);
  qm::app::QtUi ui(nullptr);
  return qm::app::GuardedRun(ui, [&application] {
    // A status from Start means setup already ended the program, so the loop never runs.
    if (auto status = application.Start(qm::app::CommandLineText(application.arguments()))) return *status;
    return application.Run();
  });
}
