/*
 * Holds the built-in assignment-code table and turns its rows into TAbsence definitions, decides
 * under three rules whether a code counts as reserve, and writes a definition onto one day of an
 * employee's schedule. Each default row is a fixed-width text line that DefaultRowText bounds to
 * its slot and DefaultRow reads column by column through At, Field and HoursAndMinutes. At and
 * Field read columns past a row's end as blank or empty. A built row carries its crew-kind letter,
 * which compares with the letter CrewKindOf gives for a crew type. PutAbsenceOnDay copies a
 * definition's times, credit and flags into the day's detail slots, taking the length across
 * midnight from WorkDuration.
 */
#include "model/absence.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/employee.h"
#include "model/time_values.h"

namespace qm {

namespace {

// The default code table: one text line per row in a 200-byte slot, read by its columns:
//   0-2 code (two letters when column 2 is blank), 6 crew kind "C"/"P", 23 "E" = credit excluded,
//   26-27 and 29-30 credit hours and minutes (h:mm ending in column 30, blank = 0), 42 "D" = contains duty,
//   43 "D" = CARs duty, 50-69 caption, 71-72 company code (blank: no toolbox button), 121-122 and 124-125
//   start hours and minutes, 127-128 and 130-131 end hours and minutes.
// The other columns carry letters and a longer code text (32-41) that nothing reads.
constexpr std::size_t kRowSlot = 200;
// clang-format off
constexpr char kDefaultRows[kDefaultRowCount][kRowSlot] = {
    "5HS A C   Y   N    N   I   5:00 5HS-CABIN D    N  Five Hour Standby    5H   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    8:00 13:00 NNNNNNN",
    "4HS A P   Y   N    N   I   4:00 4HS-PILOT DD   N  Four Hour Standby    4H   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    8:00 12:00 NNNNNNN",
    "ALP A P   Y   N    N   I   4:00 ALP-PILOT DD   N  Line Pilot Admin     AP   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "ALU A P   Y   N    N   E   4:00 ALU-PILOT      N  Admin Union Leave    AU   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "ATJ A C   Y   N    N   I   4:00 ATJ-CABIN D    N  Admin Training Job   AJ   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "QM  A C   Y   N    N   I   5:00 QM-CABIN  D    N  Quillmarshal Day     QM   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    8:00 18:00 NNNNNNN",
    "QM  A P   Y   N    N   I   4:30 QM-PILOT  D    N  Quillmarshal Day     QM   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "BRG A C   Y   N    N   I   4:00 BRG-CABIN D    N  Briefing             BG   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 13:00 NNNNNNN",
    "BST A C   Y   N    N   I   4:00 BST-CABIN D    N  Base Standby         BS   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    6:00 14:00 NNNNNNN",
    "COB A C   Y   N    N   I   4:00 COB-CABIN D    N  Company Business     CB   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "COB A P   Y   N    N   I   4:00 COB-PILOT DD   N  Company Business     CB   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "CPT A P   Y   N    N   I   4:00 CPT-PILOT DD   N  Captain Upgrade      CP   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "CBT A P   Y   N    N   I   4:00 CBT-PILOT DD   N  Computer Training    CT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 15:00 NNNNNNN",
    "CIR A P   Y   N    N   I   4:00 CIR-PILOT DD   N  Instructor Recurrent CI   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "CRI A P   Y   N    N   I   4:00 CRI-PILOT DD   N  Instructor Training  CR   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "CRM A C   Y   N    N   I   4:00 CRM-CABIN D    N  Crew Resource Mgmt   CM   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "CRM A P   Y   N    N   I   4:00 CRM-PILOT DD   N  Crew Resource Mgmt   CM   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "DFD A P   Y   N    N   I   4:00 DFD-PILOT DD   N  Deadhead For Duty    DF   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "DOR A C   Y   N    N   I        DOR-CABIN      N  Day Off Requested    DO   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "FAT A C   Y   N    N   I   4:00 FAT-CABIN D    N  F/A Training         FT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "FLS A P   Y   N    N   I   4:00 FLS-PILOT DD   N  Flight Safety        FL   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "FOC A C   Y   N    N   I   4:00 FOC-CABIN D    N  Flight Ops Course    FC   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "FRN A C   Y   N    N   I   4:00 FRN-CABIN D    N  French Training      FN   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "FSA A C   Y   N    N   I   4:00 FSA-CABIN D    N  Flight Service Admin FS   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "GO  A C   Y   N    N   I        GO-CABIN       N  Guaranteed Day Off   GO   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "GO  A P   Y   N    N   I        GO-PILOT       N  Guaranteed Day Off   GO   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "GS  A P   Y   N    N   I        GS-PILOT       N  Guaranteed Sched Off GS   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "GSI A P   Y   N    N   I   4:00 GSI-PILOT DD   N  Ground School Instr  GI   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "HTL A C   Y   N    N   I        HTL-CABIN      N  Hotel Stay           HT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "IDO A P   Y   N    N   I   4:00 IDO-PILOT DD   N  Indoctrination       ID   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "INS A C   Y   N    N   I   4:00 INS-CABIN D    N  Instructor Duty      IN   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "IPT A P   Y   N    N   I   4:00 IPT-PILOT DD   N  Initial Pilot Trng   IP   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "ITR A P   Y   N    N   I   4:00 ITR-PILOT DD   N  Instructor Training  IT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "LDS A C   Y   N    N   I   4:00 LDS-CABIN D    N  Leadership Seminar   LD   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "LOA A C   Y   N    N   I   2:50 LOA-CABIN      N  Leave of Absence     LA   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "LOA A P   Y   N    N   I   2:50 LOA-PILOT      N  Leave of Absence     LA   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "MAT A C   Y   N    N   I   2:50 MAT-CABIN      N  Maternity Leave      MT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "MAT A P   Y   N    N   I   2:50 MAT-PILOT      N  Maternity Leave      MT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "MED A C   Y   N    N   I   2:50 MED-CABIN      N  Medical Leave        ME   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "MED A P   Y   N    N   I   2:50 MED-PILOT      N  Medical Leave        ME   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "MOV A C   Y   N    N   I   2:50 MOV-CABIN      N  Moving Day           MV   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "MOV A P   Y   N    N   I   2:50 MOV-PILOT      N  Moving Day           MV   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "MOD A C   Y   N    N   I   2:50 MOD-CABIN      N  Modified Duty        MD   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "OF  A C   Y   N    N   I        OF-CABIN       N  Day Off              OF   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "OF  A P   Y   N    N   I        OF-PILOT       N  Day Off              OF   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "REC A C   Y   N    N   I   4:00 REC-CABIN D    N  Recurrent Training   RT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "RA  A C   Y   N    N   I   4:00 RA-CABIN  D    N  Reserve A            RA   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    4:00 18:00 NNNNNNN",
    "RA  A P   Y   N    N   I        RA-PILOT  DD   N  Reserve A            RA   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    3:00 17:00 NNNNNNN",
    "RB  A C   Y   N    N   I   4:00 RB-CABIN  D    N  Reserve B            RB   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 02:00 NNNNNNN",
    "RB  A P   Y   N    N   I        RB-PILOT  DD   N  Reserve B            RB   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 02:00 NNNNNNN",
    "RE  A C   Y   N    N   I   4:00 RE-CABIN  D    N  Reserve Early        RE   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    3:00 17:00 NNNNNNN",
    "RCK A P   Y   N    N   I        RCK-PILOT DD   N  Check Pilot Reserve  RK   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    7:00 19:00 NNNNNNN",
    "SDO A P   Y   N    N   I        SDO-PILOT      N  Special Day Off      SD   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "SEC A C   Y   N    N   I   4:00 SEC-CABIN D    N  Security Training    SE   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "SEC A P   Y   N    N   I   4:00 SEC-PILOT DD   N  Security Training    SE   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "SEW A P   Y   N    N   I   4:00 SEW-PILOT DD   N  Safety and Emergency SW   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "SIM A P   Y   N    N   I   4:00 SIM-PILOT DD   N  Simulator Day        SM   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 15:00 NNNNNNN",
    "STA A P   Y   N    N   I   4:00 STA-PILOT DD   N  Standby at Airport   ST   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    6:00 14:00 NNNNNNN",
    "STA A C   Y   N    N   I   4:00 STA-CABIN D    N  Standby at Airport   ST   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    6:00 14:00 NNNNNNN",
    "STT A P   Y   N    N   I   4:00 STT-PILOT DD   N  Station Training     SX   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "STT A C   Y   N    N   I   4:00 STT-CABIN D    N  Station Training     SX   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "TBK A C   Y   N    N   I   2:50 TBK-CABIN      N  TIME BANK            TK   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "TEA A C   Y   N    N   I   4:00 TEA-CABIN D    N  Team Meeting         TE   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 13:00 NNNNNNN",
    "TRN A C   Y   N    N   I   4:00 TRN-CABIN D    N  Training             TR   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "TRN A P   Y   N    N   I   4:00 TRN-PILOT DD   N  Training             TR   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "TVL A C   Y   N    N   I   4:00 TVL-CABIN D    N  Travel               TV   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "TVL A P   Y   N    N   I   4:00 TVL-PILOT DD   N  Travel               TV   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "TVU A C   Y   N    N   E   4:00 TVU-CABIN D    N  Travel Union         TU   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "TVU A P   Y   N    N   E   4:00 TVU-PILOT DD   N  Travel Union         TU   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "TVS A P   Y   N    N   I   4:00 TVS-PILOT DD   N  Travel to Simulator  TS   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "UNF A C   Y   N    N   E   2:50 UNF-CABIN      N  Union Function       UN   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "UTF A C   Y   N    N   I   2:50 UTF-CABIN      N  Unable to Fly        UT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "UTF A P   Y   N    N   I   2:50 UTF-PILOT      N  Unable to Fly        UT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "VAC A C   Y   N    N   I   2:50 VAC-CABIN      N  Vacation             VC   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "VAC A P   Y   N    N   I   2:50 VAC-PILOT      N  Vacation             VC   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "VAU A P   Y   N    N   E   2:50 VAU-PILOT      N  Vacation Unpaid      VU   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "VAU A C   Y   N    N   E   2:50 VAU-CABIN      N  Vacation Unpaid      VU   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "SIW A P   Y   N    N   I   4:00 SIW-PILOT DD   N  Simulator Week       SI   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 15:00 NNNNNNN",
    "CRW A P   Y   N    N   I   4:00 CRW-PILOT DD   N  CRM Week             CW   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "GRW A P   Y   N    N   I   4:00 GRW-PILOT DD   N  Ground School Week   GW   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "LCK A P   Y   N    N   I   4:00 LCK-PILOT DD   N  Line Check           LC   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "SMI A P   Y   N    N   I   4:00 SMI-PILOT DD   N  Sim Instructor       MI   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 15:00 NNNNNNN",
    "VTP A P   Y   N    N   I   4:00 VTP-PILOT DD   N  Voluntary Trip Pkup  VT   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "WCB A C   Y   N    N   I        WCB-CABIN      N  WORKERS COMPENSATION 64   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 12:01 NNNNNNN",
    "WCB A P   Y   N    N   I        WCB-PILOT      N  WORKERS COMPENSATION 64   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 12:01 NNNNNNN",
    "LTD A C   Y   N    N   I   2:50 LTD-CABIN      N  Long Term Disability 65   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "LTD A P   Y   N    N   I   2:50 LTD-PILOT      N  Long Term Disability 65   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "PSD A C   Y   N    N   I   2:50 PSD-CABIN      N  Paid Sick Days       66   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "PSD A P   Y   N    N   I   2:50 PSD-PILOT      N  Paid Sick Days       66   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "IPW A P   Y   N    N   I   4:00 IPW-PILOT DD   N  Initial Pilot Week   50   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "CPW A P   Y   N    N   I   4:00 CPW-PILOT DD   N  Captain Upgrade Week 51   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "CBW A P   Y   N    N   I   4:00 CBW-PILOT DD   N  Computer Based Week  52   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 15:00 NNNNNNN",
    "SEW A P   Y   N    N   I   4:00 SEW-PILOT DD   N  Safety Emerg Week    53   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "TVW A P   Y   N    N   I   4:00 TVW-PILOT DD   N  Travel Week          54   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "ALP A P   Y   N    N   I   4:00 ALP-PILOT DD   N  Line Pilot Admin     55   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "SCK A P   Y   N    N   I   2:50 SCK-PILOT      N  Sick Day             56   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "LCK A P   Y   N    N   I        LCK-PILOT      N                       62   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    0:01  0:02 NNNNNNN",
    "LCP A P   Y   N    N   I   4:00 LCP-PILOT DD   N  Line Check Pilot     57   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "SMI A P   Y   N    N   I   4:00 SMI-PILOT DD   N  Sim Instructor       58   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 15:00 NNNNNNN",
    "LPC A P   Y   N    N   I   4:00 LPC-PILOT DD   N  Licence Prof Check   59   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 15:00 NNNNNNN",
    "GDV A P   Y   N    N   I   4:00 GDV-PILOT DD   N  Ground Duty Various  60   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "DDT A P   Y   N    N   I   4:00 DDT-PILOT DD   N  Deadhead Travel      61   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "IPI A P   Y   N    N   I   4:00 IPI-PILOT DD   N  Initial Pilot Instr  63   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "RSF A C   Y   N    N   I   4:00 RSF-CABIN DD   N  Reserve Call First   67   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    0:01 23:59 NNNNNNN",
    "RSF A P   Y   N    N   I        RSF-PILOT DD   N  Reserve Call First   67   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 12:01 NNNNNNN",
    "OWP A C   Y   N    N   I   4:00 OWP-CABIN D    N  Other Work Paid      68   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "OWP A P   Y   N    N   I   4:00 OWP-PILOT DD   N  Other Work Paid      68   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "ONP A C   Y   N    N   E        ONP-CABIN      N  Other Not Paid       69   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "ONP A P   Y   N    N   E        ONP-PILOT      N  Other Not Paid       69   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "FPG A C   Y   N    N   I   4:00 FPG-CABIN D    N  Familiarization Prog 70   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "FPG A P   Y   N    N   I   4:00 FPG-PILOT DD   N  Familiarization Prog 70   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "BEV A C   Y   N    N   I   2:50 BEV-CABIN      N  Bereavement Leave    71   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "BEV A P   Y   N    N   I   2:50 BEV-PILOT      N  Bereavement Leave    71   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "SKU A C   Y   N    N   E        SKU-CABIN      N  Sick Unpaid          72   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "SKU A P   Y   N    N   E        SKU-PILOT      N  Sick Unpaid          72   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN   12:00 16:00 NNNNNNN",
    "RTA A C   Y   N    N   I   4:00 RTA-CABIN D    N  Return to Active     73   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
    "RTA A P   Y   N    N   I   4:00 RTA-PILOT DD   N  Return to Active     73   YNNYNNNYNNYNNNNYNNNNYNNNNNYNNNNYNNNNNYNNNN    9:00 17:00 NNNNNNN",
};
// clang-format on

constexpr std::size_t kCrewColumn = 6;
// Column positions within a default row, matching the layout in the table's comment above.
constexpr std::size_t kExcludeColumn = 23;
// Each time field is two hour columns, a colon, then two minute columns, so the minutes always
// start three columns after the hours (26 and 29 here, 121 and 124, 127 and 130 below).
constexpr std::size_t kCreditHoursColumn = 26;
constexpr std::size_t kCreditMinutesColumn = 29;
constexpr std::size_t kDutyColumn = 42;
constexpr std::size_t kCarsColumn = 43;
constexpr std::size_t kCaptionColumn = 50;
// The caption spans columns 50 to 69; Field drops its trailing blanks, so a short caption comes
// out without padding.
constexpr std::size_t kCaptionWidth = 20;
// The company code is two columns, 71 and 72; the toolbox-button test reads only the first of
// them.
constexpr std::size_t kCompanyColumn = 71;
constexpr std::size_t kStartHoursColumn = 121;
constexpr std::size_t kStartMinutesColumn = 124;
constexpr std::size_t kEndHoursColumn = 127;
constexpr std::size_t kEndMinutesColumn = 130;

// The character at a column, or a blank past the row's end. A short row therefore reads as blank
// flags: crew kind ' ', credit included (no 'E'), no duty, no CARs duty and no toolbox button.
char At(std::string_view line, std::size_t column) {
  return column < line.size() ? line[column] : ' ';
}

// Up to width characters from column, trailing blanks removed; empty when the column lies past the
// row's end.
std::string Field(std::string_view line, std::size_t column, std::size_t width) {
  if (column >= line.size()) return {};
  std::string text(line.substr(column, width));
  // For an all-blank field find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
  // text is erased and the field comes out empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Minutes from a two-column hours field and a two-column minutes field, each read by GetInt; hours
// read as 9 and minutes as 30 give 9 * 60 + 30 = 570.
int32_t HoursAndMinutes(std::string_view line, std::size_t hoursColumn, std::size_t minutesColumn) {
  return GetInt(line, hoursColumn, 2) * 60 + GetInt(line, minutesColumn, 2);
}

// True only when s equals one entry exactly; a prefix or a longer text containing an entry does
// not match.
bool OneOf(std::string_view s, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// Length of the work period in minutes, with an end before the start taken as falling on the next
// day.
int32_t TAbsence::WorkDuration() const {
  const int32_t d = endTime - startTime;
  // Start 720 (12:00) and end 120 (02:00) give -600, plus a 1440-minute day = 840. Equal start and
  // end give 0, not a whole day.
  return d < 0 ? d + kMinutesPerDay : d;
}

// Whether a code counts as reserve. Each rule reads different fields: Definition checks the
// company code against a list chosen by crew type, ToolboxDefaultRow accepts three company codes
// or the code RCK, and ImportDefaultRow looks at the code alone.
bool IsReserveCode(std::string_view code, std::string_view companyCode, int crewType, ReserveRule rule) {
  switch (rule) {
    case ReserveRule::Definition:
      // RTB is refused before any list is consulted, whatever its company code.
      if (code == "RTB") return false;
      // crewType 2, the type CrewKindOf maps to 'C', accepts only these four company codes. Every
      // other crew type uses the longer list below, which begins with the same four.
      if (crewType == 2) return OneOf(companyCode, {"RA", "RB", "RC", "RE"});
      return OneOf(companyCode, {"RA", "RB", "RC", "RE", "RK", "AT", "16", "ET", "CF", "34", "FB",
                                 "FE", "OR", "09", "14", "03", "18", "19", "17", "AR", "ER", "BR"});
    case ReserveRule::ToolboxDefaultRow:
      // The code RCK counts here even though its company code is none of the three.
      return OneOf(companyCode, {"RA", "RB", "RE"}) || code == "RCK";
    case ReserveRule::ImportDefaultRow:
      // The row's first three characters are "RA ", "RB " or "RE ": a two-letter code.
      return OneOf(code, {"RA", "RB", "RE"});
  }
  // Reached only when rule holds a value outside the three cases above.
  return false;
}

// Row i's text without the zero padding of its slot, or an empty view for an index outside 0 to
// kDefaultRowCount - 1.
std::string_view DefaultRowText(int i) {
  if (i < 0 || i >= kDefaultRowCount) return {};
  // strnlen stops at the slot's 200 bytes, so the view cannot run past its row even if a row
  // filled its whole slot with no terminating zero.
  return std::string_view(kDefaultRows[i], ::strnlen(kDefaultRows[i], kRowSlot));
}

// One definition built from row i, with the row's crew-kind letter and whether it gets a toolbox
// button.
DefaultCodeRow DefaultRow(int i) {
  DefaultCodeRow row;
  const std::string_view line = DefaultRowText(i);
  // Out of range: the row keeps its default definition, and its crew kind becomes a blank, which
  // equals neither letter CrewKindOf returns.
  if (line.empty()) {
    row.crewKind = ' ';
    return row;
  }
  TAbsence& a = row.absence;
  // Two characters when column 2 is blank, three otherwise. A row starting "QM " gives "QM" and
  // one starting "5HS" gives "5HS".
  a.code = Field(line, 0, At(line, 2) == ' ' ? 2 : 3);
  row.crewKind = At(line, kCrewColumn);
  // Only an 'E' in column 23 excludes credit; any other character, a blank included, leaves the
  // credit counted.
  a.includeCredit = At(line, kExcludeColumn) == 'E' ? 0 : 1;
  // Credit from the h:mm field ending in column 30: a field reading 4:00 gives 240 minutes and
  // 2:50 gives 170. A blank field gives 0, as the table's comment states.
  a.credit = HoursAndMinutes(line, kCreditHoursColumn, kCreditMinutesColumn);
  // Duty and CARs duty each need a 'D' in their own column; a row with a single 'D' at column 42
  // sets containsDuty only.
  a.containsDuty = At(line, kDutyColumn) == 'D' ? 1 : 0;
  a.carsDuty = At(line, kCarsColumn) == 'D' ? 1 : 0;
  a.caption = Field(line, kCaptionColumn, kCaptionWidth);
  // The company code is trimmed, so a blank pair gives an empty companyCode.
  a.companyCode = Field(line, kCompanyColumn, 2);
  // The button depends only on column 71's character: a row with a blank there has no toolbox
  // button.
  row.hasToolboxButton = At(line, kCompanyColumn) != ' ';
  // Start and end are kept as read, with no check that the end follows the start; WorkDuration
  // handles a period past midnight.
  a.startTime = HoursAndMinutes(line, kStartHoursColumn, kStartMinutesColumn);
  a.endTime = HoursAndMinutes(line, kEndHoursColumn, kEndMinutesColumn);
  // Default rows always carry no hard time and always show in the toolbox, whereas a toolbox
  // file's definition reads both from its own lines.
  a.hardTime = 0;
  a.showInToolbox = 1;
  return row;
}

// The crew-kind letter for a crew type, in the form of a row's crewKind: 'C' for crewType 2 and
// 'P' for every other value.
char CrewKindOf(int crewType) {
  return crewType == 2 ? 'C' : 'P';
}

// Writes one definition onto day d of the employee, replacing whatever that day held, and returns
// true. Returns false and changes nothing when d is outside 0 to kDaySlots - 1.
bool PutAbsenceOnDay(TPilot& employee, int d, const TAbsence& definition, bool reserve) {
  if (d < 0 || d >= kDaySlots) return false;
  auto& detail = employee.dayDetail[static_cast<std::size_t>(d)];
  // Every detail slot is zeroed first, so the slots this definition does not set keep nothing from
  // the day's earlier assignment.
  detail.fill(0);
  detail[kDetailStart] = definition.startTime;
  // The duration comes from WorkDuration, so a period crossing midnight is stored as its positive
  // length (840 for 12:00 to 02:00).
  detail[kDetailDuration] = definition.WorkDuration();
  detail[kDetailCredit] = definition.credit;
  detail[kDetailHardTime] = definition.hardTime;
  // The reserve flag comes from the caller's argument, not from the definition.
  detail[kDetailReserve] = reserve ? 1 : 0;
  detail[kDetailContainsDuty] = definition.containsDuty;
  // Stored inverted: any nonzero includeCredit gives 0, and zero gives 1.
  detail[kDetailExcludeCredit] = 1 - (definition.includeCredit != 0 ? 1 : 0);
  detail[kDetailCarsDuty] = definition.carsDuty;
  // The code and company code go into the day's own text arrays beside the detail numbers, so the
  // day's text and detail both change in this one call.
  employee.dayCode[static_cast<std::size_t>(d)] = definition.code;
  employee.dayCompanyCode[static_cast<std::size_t>(d)] = definition.companyCode;
  return true;
}

}  // namespace qm
