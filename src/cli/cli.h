// quillmarshal-cli: the program's operations without a screen, on schedule files.
//
// Exit status: 0 done, 1 refused or failed (with the reason on standard error), 2 usage error.
// Questions are answered by --yes or --no (default --no, the answer that leaves things unchanged); every
// message the desktop program would show is printed to standard error as "caption: text".
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "model/ui.h"

namespace CLI {
class App;
}

namespace qm::cli {

enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2 };

// The Ui the command-line tool hands to the core.
class CliUi : public Ui {
 public:
  CliUi(std::ostream& err, Answer answer) : err_(err), answer_(answer) {}
  Answer Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) override;
  void Message(std::string_view text, std::string_view caption, Icon icon) override;
  void Beep() override {}
  void ShowList(std::string_view text, std::string_view caption) override;
  std::unique_ptr<Progress> BeginProgress(std::string_view caption, int32_t total) override;
  void Changed(const ChangeNote&) override {}

 private:
  std::ostream& err_;
  Answer answer_;
};

// What every command gets: the streams and the answer to questions.
struct Context {
  std::ostream& out;
  std::ostream& err;
  bool yes = false;
  // How long a command that writes waits for a schedule another run has locked (--wait SECONDS).
  int waitSeconds = 10;
  int exitCode = kDone;
};

// Runs the tool with `args` (without the program name); returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qm::cli
