// The port through which the core asks the person at the screen and tells them things.
//
// The operations of the core ask Yes/No questions and show messages in the middle of their work, but the
// core never opens a window. Whoever calls an operation hands it a Ui: the desktop program answers with
// real message boxes and dialogs, the command-line tool with --yes/--no and standard error, and the tests
// with a scripted fake that records every question and answers from a queue.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Ui {
 public:
  enum class Icon { None, Info, Question, Warning, Error, Stop };
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
  enum class Answer { Ok, Cancel, Yes, No, Retry };

  // A long operation's progress display (the shared progress dialog): a gauge and line texts.
  class Progress {
   public:
    virtual ~Progress() = default;
    virtual void SetRange(int32_t total) = 0;
    virtual void SetValue(int32_t value) = 0;
    // Line `line` (0-based) of the dialog's texts.
    virtual void SetText(int line, std::string_view text) = 0;
  };

  // What changed in the schedule, so that the screen can repaint just that.
  struct ChangeNote {
    enum Kind : uint32_t {
      Rows = 1,     // the employee rows listed in `rows` (all rows when `rows` is empty)
      Days = 2,     // the day columns listed in `days` (all days when `days` is empty)
      Header = 4,   // the grid header and calendar
      Board = 8,    // the pairing window's board of open occurrences
      Status = 16,  // the status bar and the caption
      Everything = 0xFFFFFFFFu,
    };
    uint32_t what = Everything;
    std::vector<int32_t> rows;
    std::vector<int32_t> days;
  };

  virtual ~Ui() = default;

  virtual Answer Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) = 0;
  virtual void Message(std::string_view text, std::string_view caption, Icon icon) = 0;
  virtual void Beep() = 0;
  // The summary list dialog: the text is shown split into lines at its full stops.
  virtual void ShowList(std::string_view text, std::string_view caption) = 0;
  virtual std::unique_ptr<Progress> BeginProgress(std::string_view caption, int32_t total) = 0;
  virtual void Changed(const ChangeNote& note) = 0;
};

// A Ui for work where nobody is watching: every question gets `answer` (or Cancel/Ok where that button is
// not offered), messages and repaint notes are dropped.
class SilentUi : public Ui {
 public:
  explicit SilentUi(Answer answer = Answer::No) : answer_(answer) {}
  Answer Ask(std::string_view, std::string_view, Buttons buttons, Icon) override;
  void Message(std::string_view, std::string_view, Icon) override {}
  void Beep() override {}
  void ShowList(std::string_view, std::string_view) override {}
  std::unique_ptr<Progress> BeginProgress(std::string_view, int32_t) override;
  void Changed(const ChangeNote&) override {}

 private:
  Answer answer_;
};

// The answer a question with the given buttons gets when the caller's default is `wanted`: `wanted` when
// the box offers it, otherwise the box's own "leave things unchanged" answer (No, Cancel or Ok).
Ui::Answer FitAnswer(Ui::Buttons buttons, Ui::Answer wanted);

}  // namespace qm
