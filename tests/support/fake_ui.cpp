/*
 * Records every Ui call as an Event, in call order, into the FakeUi's events, and answers
 * questions from its queue. Progress bars record their caption when begun and each text set on
 * them later, while range and value are ignored.
 */
#include "support/fake_ui.h"

namespace qm::test {

namespace {

// Holds a reference to the FakeUi that made it, so it must not outlive that FakeUi.
class RecordingProgress : public Ui::Progress {
 public:
  explicit RecordingProgress(FakeUi& ui) : ui_(ui) {}
  void SetRange(int32_t) override {}
  void SetValue(int32_t) override {}
  void SetText(int, std::string_view text) override {
    ui_.events.push_back({"progress", std::string(text), "", Ui::Buttons::Ok, Ui::Icon::None});
  }

 private:
  FakeUi& ui_;
};

}  // namespace

Ui::Answer FakeUi::Ask(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) {
  events.push_back({"ask", std::string(text), std::string(caption), buttons, icon});
  // Each question takes at most one queued answer, from the front; the wanted answer is passed
  // through FitAnswer with the question's buttons before it is returned.
  Ui::Answer wanted = Ui::Answer::Cancel;
  if (!answers.empty()) {
    wanted = answers.front();
    answers.pop_front();
  }
  return FitAnswer(buttons, wanted);
}

void FakeUi::Message(std::string_view text, std::string_view caption, Icon icon) {
  events.push_back({"message", std::string(text), std::string(caption), Buttons::Ok, icon});
}

void FakeUi::Beep() {
  ++beeps;
  events.push_back({"beep", "", "", Buttons::Ok, Icon::None});
}

void FakeUi::ShowList(std::string_view text, std::string_view caption) {
  events.push_back({"list", std::string(text), std::string(caption), Buttons::Ok, Icon::None});
}

std::unique_ptr<Ui::Progress> FakeUi::BeginProgress(std::string_view caption, int32_t) {
  events.push_back({"progress", std::string(caption), "", Buttons::Ok, Icon::None});
  return std::make_unique<RecordingProgress>(*this);
}

// Keeps only the texts of events of the given kind, in recorded order; captions, buttons and icons
// are dropped.
std::vector<std::string> FakeUi::Texts(const std::string& kind) const {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.kind == kind) out.push_back(e.text);
  return out;
}

}  // namespace qm::test
