/*
 * Supplies the unattended side of the Ui port. SilentUi answers each question through FitAnswer,
 * which keeps the configured answer only when the box's buttons offer it and otherwise falls back
 * to the box's neutral answer. Its progress display ignores every update.
 */
#include "model/ui.h"

namespace qm {

namespace {

class NullProgress : public Ui::Progress {
 public:
  void SetRange(int32_t) override {}
  void SetValue(int32_t) override {}
  void SetText(int, std::string_view) override {}
};

bool Offers(Ui::Buttons buttons, Ui::Answer answer) {
  switch (buttons) {
    case Ui::Buttons::Ok:
      return answer == Ui::Answer::Ok;
    case Ui::Buttons::OkCancel:
      return answer == Ui::Answer::Ok || answer == Ui::Answer::Cancel;
    case Ui::Buttons::YesNo:
      return answer == Ui::Answer::Yes || answer == Ui::Answer::No;
    case Ui::Buttons::YesNoCancel:
      return answer == Ui::Answer::Yes || answer == Ui::Answer::No || answer == Ui::Answer::Cancel;
    case Ui::Buttons::RetryCancel:
      return answer == Ui::Answer::Retry || answer == Ui::Answer::Cancel;
  }
  // Reached only by a Buttons value outside the five named ones.
  return false;
}

}  // namespace

// YesNoCancel with wanted Ok gives Cancel through the default branch, and YesNo with wanted Retry
// gives No.
Ui::Answer FitAnswer(Ui::Buttons buttons, Ui::Answer wanted) {
  if (Offers(buttons, wanted)) return wanted;
  switch (buttons) {
    case Ui::Buttons::Ok:
      return Ui::Answer::Ok;
    case Ui::Buttons::YesNo:
      return Ui::Answer::No;
    default:
      return Ui::Answer::Cancel;
  }
}

Ui::Answer SilentUi::Ask(std::string_view, std::string_view, Buttons buttons, Icon) {
  return FitAnswer(buttons, answer_);
}

// A new display object is made for each call, and it draws nothing.
std::unique_ptr<Ui::Progress> SilentUi::BeginProgress(std::string_view, int32_t) {
  return std::make_unique<NullProgress>();
}

}  // namespace qm
