#include "app_fixture.h"

#include <cstdlib>

namespace qm::app::test {

void AppTest::SetUp() {
  const char* old = std::getenv("QUILLMARSHAL_HOME");
  hadHome_ = old != nullptr;
  if (hadHome_) savedHome_ = old;
  setenv("QUILLMARSHAL_HOME", home.Path().c_str(), 1);
}

void AppTest::TearDown() {
  Stop();
  if (hadHome_) {
    setenv("QUILLMARSHAL_HOME", savedHome_.c_str(), 1);
  } else {
    unsetenv("QUILLMARSHAL_HOME");
  }
}

void AppTest::Start(const std::string& commandLine) {
  win = new TqmWin(&ui, IniPath());
  frame = std::make_unique<TMainDecFrameWin>(win);
  ASSERT_FALSE(win->Setup(commandLine).has_value());
}

void AppTest::Stop() {
  frame.reset();
  win = nullptr;
}

}  // namespace qm::app::test
