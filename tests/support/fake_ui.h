// A scripted Ui for tests: it records every question, message, list and progress text, and answers
// questions from a queue (an empty queue answers with the box's "leave things unchanged" answer).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/ui.h"

namespace qm::test {

class FakeUi : public Ui {
 public:
  struct Event {
    std::string kind;  // "ask", "message", "beep", "list", "progress"
    std::string text;
    std::string caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
  };

  // Queues answers for the next questions, in order.
  void Answer(Ui::Answer a) { answers.push_back(a); }
  void Answers(std::initializer_list<Ui::Answer> list) { answers.insert(answers.end(), list); }

  Ui::Answer Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) override;
  void Message(std::string_view text, std::string_view caption, Icon icon) override;
  void Beep() override;
  void ShowList(std::string_view text, std::string_view caption) override;
  std::unique_ptr<Progress> BeginProgress(std::string_view caption, int32_t total) override;
  void Changed(const ChangeNote& note) override { changes.push_back(note); }

  // The texts of the events of one kind, in order.
  std::vector<std::string> Texts(const std::string& kind) const;
  std::vector<std::string> Questions() const { return Texts("ask"); }
  std::vector<std::string> Messages() const { return Texts("message"); }

  std::deque<Ui::Answer> answers;
  std::vector<Event> events;
  std::vector<ChangeNote> changes;
  int beeps = 0;
};

}  // namespace qm::test
