#include <QApplication>

#include "main_frame.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  Q_INIT_RESOURCE(quillmarshal);
  qm::app::TMainDecFrameWin frame;
  frame.showMaximized();
  return application.exec();
}
