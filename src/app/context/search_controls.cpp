#include "app/context/search_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolBar>

namespace qm::app {

namespace {

struct ScopeBoxSpec {
  int id;
  const char* text;
  int width;
  const IntKey* key;
};
const ScopeBoxSpec kScopeBoxes[] = {
    {560, "Names", 65, &pref::kNameCheck},
    {561, "Emp Nums", 85, &pref::kEmpNumCheck},
    {562, "Pairs + Abs", 85, &pref::kPairCheck},
    {563, "Bids", 50, &pref::kBidCheck},
};

}  // namespace

SearchControls::SearchControls(QWidget* owner, const QFont& font) {
  edit_ = new QLineEdit(owner);
  edit_->setObjectName("595");
  edit_->setFont(font);
  edit_->setFixedWidth(120);
  group_ = new QGroupBox(owner);
  group_->setObjectName("570");
  group_->hide();
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(kScopeBoxes[i].text), owner);
    box->setObjectName(QString::number(kScopeBoxes[i].id));
    box->setFont(font);
    box->setMinimumWidth(kScopeBoxes[i].width);  // wider when the text needs it
    boxes_[i] = box;
  }
}

void SearchControls::AddTo(QToolBar* bar) {
  editAction_ = bar->addWidget(edit_);
  editAction_->setVisible(false);  // shown once blocks are built
  bar->addSeparator();
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxActions_[i] = bar->addWidget(boxes_[i]);
}

QCheckBox* SearchControls::ScopeBox(int id) const {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (kScopeBoxes[i].id == id) return boxes_[i];
  }
  return nullptr;
}

void SearchControls::SetScopeVisible(bool visible) {
  group_->setVisible(false);  // the group box only gathers the boxes' clicks; it is never shown
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (boxActions_[i] != nullptr) {
      boxActions_[i]->setVisible(visible);
    } else {
      boxes_[i]->setVisible(visible);
    }
  }
}

void SearchControls::ShowControl(QWidget* control, bool visible) {
  QAction* action = control == edit_ ? editAction_ : nullptr;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (control == boxes_[i]) action = boxActions_[i];
  }
  if (action != nullptr) {
    action->setVisible(visible);
  } else {
    control->setVisible(visible);
  }
}

void SearchControls::WriteScopes(ProfileFile& prefs, bool cabin) const {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    // "Bids" belongs to the pilot schedules: a cabin schedule neither shows nor searches it and leaves the
    // pilots' setting as it found it.
    if (cabin && kScopeBoxes[i].key == &pref::kBidCheck) continue;
    WriteOn(prefs, *kScopeBoxes[i].key, boxes_[i]->isChecked());
  }
}

}  // namespace qm::app
