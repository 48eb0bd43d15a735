// The block search's controls on the tool bar: the search edit (595) and the four scope boxes "Names",
// "Emp Nums", "Pairs + Abs" and "Bids" (560-563), gathered under the group box 570 that is never shown.
// They are made hidden with the block window; the shell puts them on the tool bar at its setup, the build
// shows them and the block filters read them.
#pragma once

#include <QFont>

#include <array>

#include "files/preferences.h"
#include "files/profile_file.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolBar;
class QWidget;

namespace qm::app {

class SearchControls {
 public:
  // The controls are children of `owner`, in `font`.
  SearchControls(QWidget* owner, const QFont& font);

  // Adds the edit (hidden) and the scope boxes at the end of `bar`.
  void AddTo(QToolBar* bar);

  QLineEdit* Edit() const { return edit_; }
  // 560..563; nullptr for another id.
  QCheckBox* ScopeBox(int id) const;
  // Shows or hides the four scope boxes.
  void SetScopeVisible(bool visible);
  // Shows or hides one control (the edit or a scope box): through its tool-bar action once it sits on the
  // bar.
  void ShowControl(QWidget* control, bool visible);
  // Writes the scope boxes to the preferences file; a cabin schedule leaves the pilots' "Bids" as it was.
  void WriteScopes(ProfileFile& prefs, bool cabin) const;

 private:
  QLineEdit* edit_ = nullptr;
  QAction* editAction_ = nullptr;
  std::array<QCheckBox*, 4> boxes_{};
  std::array<QAction*, 4> boxActions_{};
  QGroupBox* group_ = nullptr;
};

}  // namespace qm::app
