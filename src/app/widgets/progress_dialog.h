// The progress dialog `TProgressDialog` (template 23001) shown by long imports: a centred text line
// (control 23002), a gauge (23003) showing the percentage, and a hidden Cancel button (2). While it is
// shown its owner window is disabled; every update lets waiting window messages run so that the screen
// keeps repainting.
#pragma once

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <string_view>

#include "model/ui.h"

class QLabel;
class QProgressBar;

namespace qm::app {

class TProgressDialog : public QDialog {
  Q_OBJECT
 public:
  TProgressDialog(QWidget* owner, std::string_view caption, int32_t total);
  ~TProgressDialog() override;

  void SetRange(int32_t total);
  // The gauge shows the whole part of value x 100.5 / total, at most 100, as "%d%".
  void SetValue(int32_t value);
  void SetText(std::string_view text);

  // The import runs to its end: the dialog has no Cancel and does not close by Esc or its close box.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QWidget> owner_;
  QLabel* line_;
  QProgressBar* gauge_;
  int32_t total_ = 0;
};

// The Ui port's progress object over a TProgressDialog.
class QtProgress : public Ui::Progress {
 public:
  QtProgress(QWidget* owner, std::string_view caption, int32_t total);
  void SetRange(int32_t total) override { dialog_.SetRange(total); }
  void SetValue(int32_t value) override { dialog_.SetValue(value); }
  void SetText(int line, std::string_view text) override;

 private:
  TProgressDialog dialog_;
};

}  // namespace qm::app
