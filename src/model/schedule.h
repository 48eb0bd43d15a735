// The schedule document: everything one schedule file holds (one crew group's month: its calendar, crew
// type and group code, the roster of employees with their blocks, the month's pairings, the assignment-code
// definitions, the month's blocking rules and a few shared texts) plus the working state of the block
// window that acts on it (selections, coverage, the pairing board, state flags).
//
// The record arrays are allocated once at full capacity when the document is created and are reset, never
// reallocated; everything refers to records by index. There is one document open at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/absence.h"
#include "model/employee.h"
#include "model/pairing.h"
#include "model/time_values.h"
#include "model/ui.h"

namespace qm {

// A fixed number of records allocated once; it never grows or shrinks.
template <typename T>
class FixedArray {
 public:
  explicit FixedArray(std::size_t n) : items_(new T[n]), size_(n) {}
  FixedArray(const FixedArray&) = delete;
  FixedArray& operator=(const FixedArray&) = delete;

  std::size_t size() const { return size_; }
  // Index access; callers check numbers that come from files or people before using them.
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  T* begin() { return items_.get(); }
  T* end() { return items_.get() + size_; }
  const T* begin() const { return items_.get(); }
  const T* end() const { return items_.get() + size_; }

 private:
  std::unique_ptr<T[]> items_;
  std::size_t size_;
};

// One transaction of the undo list: a pairing occurrence assigned to or removed from an employee.
struct TAction {
  int8_t assign = 0;     // 1 assigned, 0 removed
  int32_t day = 0;       // day index of the occurrence
  int32_t employee = 0;  // roster index
  int32_t pairing = 0;   // index in the pairing array
  uint8_t joined = 0;    // 1: undone in one step with the next (older) transaction, as a trade's moves are
  bool operator==(const TAction&) const = default;
};

// The pairing window's board: 36 day columns by 6000 rows. Cell (d, r) holds the index of the pairing whose
// first day in the layout is d, -2 on the following days that pairing covers, -1 when free.
class PairingBoard {
 public:
  static constexpr int kColumns = 36;
  static constexpr int kRows = 6000;

  PairingBoard();
  int32_t& At(int column, int row) { return cells_[static_cast<std::size_t>(row) * kColumns + column]; }
  int32_t At(int column, int row) const { return cells_[static_cast<std::size_t>(row) * kColumns + column]; }
  // Every cell free, no rows used.
  void Clear();

  int32_t rowCount = 0;  // rows in use

 private:
  std::unique_ptr<int32_t[]> cells_;
};

// The figures derived from the blocks (open time, net coverage, the line) as the assignment engine keeps
// them from one change to the next, so that a change recounts only the employee and the occurrence it
// touched (rules/block_totals.h fills and reads it). It mirrors what a full recount of the records would
// give now; code that changes records behind the engine's back calls Invalidate, and the next figure asked
// for is recounted from the records.
struct BlockFigureCache {
  // One employee row as the line and the coverage read it.
  struct Row {
    int32_t credit = 0;
    int32_t minCredit = 0;
    int32_t maxCredit = 0;
    int32_t target = 0;
    uint32_t freeDays = 0;  // bit j: day j counts in the coverage when the row counts at all
    uint8_t reserve = 0;    // bidReserveOrLOA
    uint8_t below = 0;      // belowLine
  };

  bool valid = false;
  bool boardCurrent = false;  // openBoard is what FillOpenTimeBoard would make now
  // The document values the board was filled with.
  int32_t boardLastPairIndex = -1;
  int32_t boardDayCount = 0;
  bool boardShowHeld = false;
  uint8_t boardFilterOn = 0;
  // The document values the figures were made with; a difference makes them invalid.
  int32_t dayCount = 0;
  int32_t lastPairIndex = -1;
  int32_t employeeCount = 0;
  int32_t blockMin = 0, blockMax = 0, blockAvg = 0;
  int8_t crewType = 0;

  int64_t openTotal = 0;  // MeasureOpenTime
  int64_t openCredit = 0;
  std::array<int32_t, kMaxMonthDays> openCover{};      // per day: minus the open occurrences covering it
  std::array<int32_t, kMaxMonthDays> employeeCover{};  // per day: the counted free days of the roster
  std::vector<Row> rows;

  void Invalidate() {
    valid = false;
    boardCurrent = false;
  }
  // Whether openBoard is current for the document's pairings, month and board settings.
  bool BoardCurrentFor(int32_t lastPair, int32_t days, bool showHeld, uint8_t filterOn) const {
    return boardCurrent && boardLastPairIndex == lastPair && boardDayCount == days &&
           boardShowHeld == showHeld && boardFilterOn == filterOn;
  }
};

// Crew types.
enum : int8_t { kCaptains = 0, kFirstOfficers = 1, kFlightAttendants = 2 };

// Document states (docState).
enum : int32_t { kDocLoaded = 1, kDocEmpty = 3 };

class Schedule : public MonthCalendar {
 public:
  static constexpr int kMaxEmployees = 1000;
  static constexpr int kMaxPairings = 3000;   // pairings in use: indexes 0..2999
  static constexpr int kPairingSlots = 3001;  // one spare slot
  static constexpr int kMaxAbsences = 300;
  static constexpr int kPairFilters = 20;
  static constexpr int kReservedTexts = 19;
  static constexpr std::size_t kSharedNotesLimit = 31999;

  static constexpr int32_t kDefaultBlockAvg = 4650;    // 77:30
  static constexpr int32_t kDefaultBlockMax = 4800;    // 80:00
  static constexpr int32_t kDefaultBlockMin = 4500;    // 75:00
  static constexpr int32_t kDefaultReducedMax = 3420;  // 57:00
  static constexpr int32_t kDefaultReducedMin = 2820;  // 47:00
  static constexpr int32_t kDefaultReducedMinDaysOff = 12;
  static constexpr int32_t kDefaultCheckPilotMax = 5400;  // 90:00
  static constexpr uint8_t kAutosaveTicks = 20;

  // Allocates the arrays at full capacity; every record starts reset. Throws std::bad_alloc when memory
  // runs out (CreateSchedule reports that).
  Schedule();
  Schedule(const Schedule&) = delete;
  Schedule& operator=(const Schedule&) = delete;

  // Trace "ZeroDataBegin"; employeesToo: Clear every employee record, employeeCount = 0; pairingsToo:
  // Clear every pairing record (the spare slot too), lastPairIndex = lastBasePairIndex = -1; trace
  // "ZeroDataEnd".
  void ZeroData(bool employeesToo, bool pairingsToo);

  // Resets the document for File New, File Open and start-up: ZeroData(true, true); month rules and texts
  // back to their defaults; undo list, definitions, calendar day count, history dates, state and view
  // flags, selections, coverage and import file names cleared. daysOffBlockHolder, daysOffReserve,
  // toolboxDate, sharedNotes, airportTable and the calendar tables other than dayCount, firstWeekday and
  // prevDate keep their values. Traces "BeginDeleteAll" and "EndDeleteAll".
  void DeleteAll();

  // The month defaults the new-file wizard sets for a crew type: flight attendants 10 / 12 days off,
  // reduced 3000 / 2400 / 12; captains and first officers 12 / 12, reduced 2700 / 2400 / 21.
  void SetMonthDefaultsForCrew(int crewType);

  // Accepts the new month's first and last dates: more than 31 days shows "The new Month cannot contain
  // more than 31 days." (caption "Quillmarshal"); an end before the start (or an impossible date) shows
  // "The new Month must end on or after its first day." (same caption); both return false and leave the
  // calendar unchanged. Otherwise builds the month calendar (daylight-saving setup included) and returns
  // true.
  bool SetMonthDates(Date first, Date last, Ui& ui);

  // The crew kind of the month's definitions and default rows: 'C' flight attendants, else 'P'.
  char CrewKind() const { return CrewKindOf(crewType); }
  // Number of pairings in use (lastPairIndex + 1).
  int32_t PairingCount() const { return lastPairIndex + 1; }
  // The base (first three characters of groupCode), empty when shorter.
  std::string Base() const;
  // Whether a pairing index / employee row / definition index refers to a record in use.
  bool IsPairingIndex(int64_t p) const { return p >= 0 && p <= lastPairIndex && p < kMaxPairings; }
  bool IsEmployeeRow(int64_t e) const { return e >= 0 && e < employeeCount && e < kMaxEmployees; }
  bool IsAbsenceIndex(int64_t a) const { return a >= 0 && a < absenceCount && a < kMaxAbsences; }

  // Records, allocated once.
  FixedArray<TPilot> employees{kMaxEmployees};
  int32_t employeeCount = 0;  // rows 0..employeeCount-1 in use, in roster order
  FixedArray<TPair> pairings{kPairingSlots};
  int32_t lastPairIndex = -1;  // -1 none
  FixedArray<TAbsence> absences{kMaxAbsences};
  int32_t absenceCount = 0;  // 0 = the default code table applies

  // Month and crew group.
  int8_t crewType = kCaptains;
  std::string groupCode;           // base (3) + equipment (3) + status (2) + pairing-name letter (1)
  int32_t lastBasePairIndex = -1;  // last pairing made by the pairing import; -1 none

  // Blocking rules (minutes, days).
  int32_t blockAvg = kDefaultBlockAvg;
  int32_t blockMax = kDefaultBlockMax;
  int32_t blockMin = kDefaultBlockMin;
  int32_t daysOffBlockHolder = 12;
  int32_t daysOffReserve = 12;
  int32_t reducedMax = kDefaultReducedMax;
  int32_t reducedMin = kDefaultReducedMin;
  int32_t reducedMinDaysOff = kDefaultReducedMinDaysOff;
  int32_t checkPilotMax = kDefaultCheckPilotMax;
  std::array<int32_t, 5> reservedWords{1, 0, 0, 0, 0};  // stored, never read: [0] 1 after reset

  // Texts.
  std::array<std::string, kPairFilters> pairFilters{};
  std::string toolboxDate;
  std::string routeSummary;
  std::string sharedNotes;  // at most 31999 characters
  std::string airportTable;

  // Stored items that nothing reads; written back as held.
  std::array<uint8_t, 10> reservedFlags{};
  std::array<std::string, 3> reservedStrings{};
  int32_t reservedWord = 0;
  std::string reservedText1;  // six-character texts stored beside monthShort and yearText
  std::string reservedText2;
  std::array<std::string, kReservedTexts> reservedTail{};  // stored after airportTable

  // State flags.
  bool showHeld = true;     // the pairing window also shows held occurrences
  uint8_t filterView = 0;   // block filter view; always off after a load
  int32_t blocksBuilt = 0;  // 1 after Build Blocks until the view is closed
  bool modified = false;
  uint8_t neverSaved = 0;
  int32_t docState = kDocEmpty;
  int32_t viewKind = 0;          // 0 editable; 1 pre-build, 2 pre-schedule, 3 final viewer file
  int32_t viewerExportKind = 1;  // 1 Pre-Build, 2 Pre-Sked, 3 Final
  std::string fileName;          // full path; empty for a new document

  // View flags: which windows are open (stored with the file, they decide what a load shows).
  uint8_t pairWindowOpen = 0;
  uint8_t toolboxWindowOpen = 0;
  uint8_t bidsWindowOpen = 0;
  uint8_t pairFilterOn = 0;  // pairing filters applied

  // Undo list, newest first.
  std::vector<TAction> undo;

  // Working state of the block window.
  uint8_t autosaveCountdown = kAutosaveTicks;  // 30-second ticks until the next automatic copy
  int32_t assignsSinceReminder = 0;
  uint8_t freshSchedule = 1;  // set by every reset; cleared by Save As and the absence and activity imports
  uint8_t allCredits = 0;     // credits shown with excluded credit (Esc held)
  uint8_t toolboxActive = 0;  // the next day click puts the toolbox's code
  int32_t selPair = -1, selDay = -1, selRow = -1;     // the picked pairing occurrence; selPair -1 none
  int32_t lastPair = -1, lastDay = -1, lastRow = -1;  // the last-touched pairing
  int32_t lineIndex = 0;
  std::array<int32_t, kMaxMonthDays> netCoverage{};
  PairingBoard openBoard;
  BlockFigureCache figures;

  // File names remembered by the open dialogs of the imports that a reset forgets.
  std::string pairingFileName;
  std::string rosterFileName;
  std::string absencesFileName;
  std::string activityFileName;
  std::string priorPairingsFileName;
};

// Creates the document. When memory runs out shows "Not Enough Memory in TPilot constructor." (caption
// "Fatal Error") and returns null; the program then ends with exit code 1.
std::unique_ptr<Schedule> CreateSchedule(Ui& ui);

// The consistency rules of a document, for tests and checks after operations: 0 <= employeeCount <= 1000;
// -1 <= lastPairIndex <= 2999; lastBasePairIndex <= lastPairIndex; 0 <= absenceCount <= 300; every
// dayAssign >= 0 of every employee is <= lastPairIndex and starts inside the pairing's day table; every
// held occurrence (dayAssign[d] = p) has daysOfOp[d] of p equal to 2 or -2. Returns one line per broken
// rule (empty when all hold).
std::vector<std::string> CheckInvariants(const Schedule& doc);

// The proposed dates of a new month M of year Y: the calendar month, except January ends on 30 January,
// February runs 31 January .. 1 March and March starts on 2 March.
struct MonthSpan {
  Date first;
  Date last;
};
MonthSpan ProposeMonthDates(int month, int year);
// The proposal for the calendar month after `today`'s (December proposes January of the next year).
MonthSpan ProposeNextMonth(Date today);

}  // namespace qm
