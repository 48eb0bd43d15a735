// The GUI tests run offscreen inside one QApplication.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
  // Opening and saving files adds them to the desktop's recently-used list: the tests keep theirs apart.
  // One folder for every test process (ctest runs each test alone).
  setenv("XDG_DATA_HOME", (std::filesystem::temp_directory_path() / "qm-app-tests-data").c_str(), 1);
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  Q_INIT_RESOURCE(quillmarshal);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
