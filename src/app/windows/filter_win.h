// The pairing filter windows: `TFilterWin` (cabin schedules: the text combo, the employee list with Save
// and Recall, the number grid and Apply Filters, Remove Filters, Invert, Wizard), `TFilterButtonsWin`
// (pilot schedules: one employee's saved filter edited with the number grid and the text combo) and the
// filter wizard `FilterWizDialog`. The filter marks, the filters-on flag and the remembered text filters
// live in the schedule; the windows only edit them (pairing_filters.h).
#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qm::app {

class AppContext;
class BlockGrid;
class TPairWin;

// The grid of four-digit number cells, 20 a row, 24 pixels below its owner's top; a cell is pressed
// (sunken, blue) when `pressed` says so.
class FilterNumberGrid : public QWidget {
  Q_OBJECT
 public:
  explicit FilterNumberGrid(AppContext& ctx, QWidget* parent);
  void SetNumbers(std::vector<int32_t> numbers);
  const std::vector<int32_t>& Numbers() const { return numbers_; }
  std::function<bool(int index)> pressed;
  // A click on cell `index` (Shift held or not).
  std::function<void(int index, bool shift)> clicked;
  int CellWidth() const;
  int CellHeight() const;
  QSize sizeHint() const override;
  // The index of the cell at a point, -1 beyond the last number.
  int IndexAt(QPoint pos) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  AppContext& ctx_;
  std::vector<int32_t> numbers_;
};

// "Quillmarshal Pairing Filter Wizard": four inclusion edits (201-204) and four exclusion edits (205-208).
class FilterWizDialog : public QDialog {
  Q_OBJECT
 public:
  FilterWizDialog(AppContext& ctx, QWidget* parent);
  // The text filter made on OK (empty when nothing was filled).
  const std::string& Result() const { return result_; }
  void accept() override;

 private:
  AppContext& ctx_;
  std::vector<QLineEdit*> include_, exclude_;
  std::string result_;
};

class TFilterWin : public QWidget {
  Q_OBJECT
 public:
  // Over the block view; `grid` gives the column metrics, `pairs` shows the filtered board.
  TFilterWin(AppContext& ctx, const BlockGrid& grid, TPairWin& pairs);
  // Fills the number grid, the employee list and the remembered filters, then shows the window.
  void ShowWindow();
  // Hides the window, remembering where it stands.
  void HideWindow();
  void ToggleWindow();
  // The buttons.
  void Apply();
  void Remove();
  void Invert();
  void Wizard();
  void Save();
  void Recall();
  QComboBox* TextCombo() const { return text_; }
  QComboBox* EmployeeList() const { return employees_; }
  FilterNumberGrid* Grid() const { return grid_; }
  // The last applied text (shown in the combo when the window opens).
  const std::string& LastApplied() const { return lastApplied_; }

 protected:
  // The block window's corner icon follows the window; the close box hides it as HideWindow does.
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Where the window opens: where the scheduler left it (also in an earlier run), or the first time
  // beside the block window, on the day columns under the grid's header.
  QPoint Place() const;
  void AfterFilterChange(const QString& caption);
  int ChosenEmployee() const;

  AppContext& ctx_;
  const BlockGrid& blockGrid_;
  TPairWin& pairs_;
  QComboBox* text_ = nullptr;
  QComboBox* employees_ = nullptr;
  FilterNumberGrid* grid_ = nullptr;
  std::string lastApplied_;
  int lastUsed_ = -1;
  std::optional<QPoint> remembered_;
};

class TFilterButtonsWin : public QDialog {
  Q_OBJECT
 public:
  TFilterButtonsWin(AppContext& ctx, int employee);
  QComboBox* TextCombo() const { return text_; }
  FilterNumberGrid* Grid() const { return grid_; }
  std::vector<bool>& Selected() { return selected_; }
  void accept() override;

 private:
  AppContext& ctx_;
  int employee_;
  QComboBox* text_ = nullptr;
  FilterNumberGrid* grid_ = nullptr;
  std::vector<bool> selected_;
};

// Makes the pairing filter window (owned by the block view) and wires command 103 and the right click of
// the pairing window `pairs` to it.
TFilterWin& InstallFilterWindows(AppContext& ctx, const BlockGrid& grid, TPairWin& pairs);
// Pilot schedules: applies employee e's saved filter (the pairing window's caption follows).
void ApplyPilotFilterFor(AppContext& ctx, TPairWin& pairs, int e);
void RemovePilotFiltersIn(AppContext& ctx, TPairWin& pairs);
// The bids window's SELECT FILTERS: the filter buttons window for employee e ("Filters for " and the name);
// after OK, when the pairing filters are on, e's filter is applied again. Returns whether OK stored it.
bool EditPilotFilter(AppContext& ctx, TPairWin& pairs, int e);

}  // namespace qm::app
