/*
 * Flags pairings from LIS listing files. ScanLisFiles joins the text that ReadLisFile takes from
 * each file. For each pairing it then cuts a block from the pairing name's last mention to just
 * past "MEALS CAD:", and edits listingText from that block. The edits are the French remark on
 * cabin schedules, an equipment tag after each matched leg, a CRA class from CraClassOf in place
 * of the previous one, and the US meal line in place of the previous one.
 */
#include "imports/lis_scan.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "model/trace_log.h"

namespace qm {

namespace {

constexpr const char* kCaption = "Quillmarshal";
// One character more than this is read, so that an oversized file can be detected.
constexpr std::size_t kBufferLimit = 6'000'000;
constexpr std::size_t kFirstOffset = 2500;
constexpr std::size_t kOffsetStep = 100;
constexpr std::size_t kShortText = 4999;  // a read of this many characters or fewer stops the loop
constexpr std::size_t kLeastText = 5000;
constexpr std::string_view kMealsCad = "MEALS CAD:";
constexpr std::size_t kAfterMealsCad = 17;
constexpr std::string_view kMealsUs = "MEALS US:";
constexpr std::size_t kMealLineLength = 38;
constexpr std::size_t kMealLineLead = 4;  // "\n   " before "MEALS US:"
constexpr std::string_view kFrenchRemark = " FRENCH PAIRING";
constexpr std::size_t kLegLineEnd = 35;  // the end of a leg's line after its flight number

struct Marker {
  std::string_view text;
  std::string_view tag;
};
constexpr Marker kMarkers[] = {
    {"CRA [", "  CRA"}, {"CRJ [", "  CRJ"}, {"DH1 [", "  DH1"}, {"E75 [", "  E75"}};

std::string Format(const char* format, auto... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool Contains(std::string_view text, std::string_view what) {
  return text.find(what) != std::string_view::npos;
}

}  // namespace

bool ReadLisFile(const std::string& path, std::string& text, Ui& ui) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ui.Message("Unable to Open File " + path, kCaption, Ui::Icon::None);
    return false;
  }
  // Room for one character beyond the limit tells whether the file is larger than it.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  std::string data(size > 0 ? static_cast<std::size_t>(std::min<std::streamoff>(size, kBufferLimit + 1)) : 0,
                   '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  data.resize(static_cast<std::size_t>(in.gcount()));
  if (data.size() > kBufferLimit) {
    ui.Message("LIS File is Larger than buffer. Some data was not Loaded", kCaption, Ui::Icon::None);
    data.resize(kBufferLimit);
  }
  std::string_view chosen;
  // Steps the start back from 2500 by 100 and keeps the last read longer than 4999 characters.
  // Because 100 divides 2500, the offset == 0 stop comes before the unsigned offset could wrap.
  // Each read ends at the first zero character after its start. So with a zero at 1050 in a long
  // file, reads from 2500 down to 1100 qualify, the read from 1000 is 50 characters and stops the
  // loop, and the text begins at 1100.
  for (std::size_t offset = kFirstOffset;; offset -= kOffsetStep) {
    std::string_view read;
    if (offset < data.size()) {
      read = std::string_view(data).substr(offset);
      read = read.substr(0, read.find('\0'));
    }
    if (read.size() <= kShortText) break;
    chosen = read;
    if (offset == 0) break;
  }
  // Appended, so several files build one text; a file with no qualifying read adds nothing and
  // still returns true.
  text += chosen;
  return true;
}

// The ratio is CRA legs over all marked legs, or 0 with none marked; for example, 3 of 4 gives
// 0.75, which is "CRA>74%". Each listing text also names every lower class, so searching for one
// class text matches any higher class too.
CraClass CraClassOf(int craLegs, int markedLegs) {
  const double r = markedLegs > 0 ? static_cast<double>(craLegs) / markedLegs : 0.0;
  if (r > 0.99) return {" *** CRA100% CRA>74% CRA>49% CRA>24% CRA>0% *** ", "%s is CRA 100%%."};
  if (r > 0.74) return {" *** CRA>74% CRA>49% CRA>24% CRA>0% *** ", "%s is CRA > 74%%."};
  if (r > 0.49) return {" *** CRA>49% CRA>24% CRA>0% *** ", "%s is CRA > 49%%."};
  if (r > 0.24) return {" *** CRA>24% CRA>0% *** ", "%s is CRA > 24%%."};
  if (r > 0) return {" *** CRA>0% *** ", "%s is CRA > 0%%."};
  return {" *** CRA=0% *** ", "%s is CRA 0%%."};
}

LisScanResult ScanLisFiles(Schedule& doc, const std::vector<std::string>& paths, Ui& ui) {
  const std::string month = Upper(doc.monthShort);
  std::string text;
  for (const std::string& path : paths) {
    const std::string name = Upper(std::filesystem::path(path).filename().string());
    // Declining returns before any pairing is touched, and the text read so far is dropped.
    if (!Contains(name, month) &&
        ui.Ask(Format("%s does not contain %s in the File Name. Are you sure this is the correct LIS File",
                      name.c_str(), month.c_str()),
               kCaption, Ui::Buttons::YesNo, Ui::Icon::None) != Ui::Answer::Yes)
      return LisScanResult::Rechoose;
    // An unopened file adds nothing here; the length check below then decides whether enough text
    // was read.
    ReadLisFile(path, text, ui);
  }
  if (text.size() < kLeastText) {
    ui.Message(
        "Unable to Read Data from one or more LIS File(s). Try opening file(s) in WordPad and Save as Type "
        "Text "
        "Document.",
        kCaption, Ui::Icon::None);
    return LisScanResult::Unreadable;
  }

  const bool cabin = doc.crewType == kFlightAttendants;
  // How far back from an equipment marker the leg's four-character flight number starts.
  const std::size_t flightOffset = cabin ? 63 : 71;
  const int32_t last = std::min(doc.lastPairIndex, Schedule::kMaxPairings - 1);
  auto progress = ui.BeginProgress("Scanning LIS Pairings", last);
  std::string errors;
  std::string summary;
  int french = 0;
  for (int32_t p = 0; p <= last; ++p) {
    TPair& pair = doc.pairings[static_cast<std::size_t>(p)];
    const std::string name = pair.Name();
    TraceLine("Scanning Pairing " + name + " for CRA legs");
    progress->SetValue(p);
    progress->SetText(0, Format("Scanning Pairing %d of %d", p, last));
    progress->SetText(1, "Processing Pairing " + name);

    // The last mention is used, so with several files the latest listing of the pairing wins.
    const std::size_t start = text.rfind(name);
    if (start == std::string::npos) {
      errors += name + " Not Found in LIS File.";
      continue;
    }
    const std::size_t meals = text.find(kMealsCad, start);
    if (meals == std::string::npos) {
      errors += name + "Incomplete in LIS File. Can't Locate MEALS CAD:";
      continue;
    }
    const std::string_view block = std::string_view(text).substr(start, meals + kAfterMealsCad - start);
    std::string& listing = pair.listingText;

    if (cabin) {
      if (Contains(block, "FRENCH")) {
        if (!Contains(listing, "FRENCH PAIRING")) listing += kFrenchRemark;
        summary += Format("%s is French Pairing.", name.c_str());
        ++french;
      } else {
        const std::size_t at = listing.find("FRENCH PAIRING");
        if (at != std::string::npos && at > 15) listing.erase(at - 1, kFrenchRemark.size());
      }
    }
    // Checked after the French handling, so a short block still updates the remark.
    if (block.size() <= 5) {
      errors += name + "Incomplete in LIS File.";
      continue;
    }

    int cra = 0;
    int marked = 0;
    for (const Marker& marker : kMarkers) {
      std::size_t searchFrom = std::string::npos;  // the whole listing, from its end
      bool searchLeft = true;
      // Markers are walked from the block's end backwards. Each one counts as marked, and each CRA
      // marker also counts as a CRA leg, even when no tag can be placed.
      for (std::size_t m = block.rfind(marker.text); m != std::string_view::npos;
           m = m == 0 ? std::string_view::npos : block.rfind(marker.text, m - 1)) {
        ++marked;
        if (&marker == &kMarkers[0]) ++cra;
        if (m <= flightOffset) continue;
        const std::string flight(block.substr(m - flightOffset, 4));
        // Each match moves searchFrom to just before itself, so legs found later in this backward
        // walk are matched to earlier places in the listing. A tag inserted after a match
        // therefore never shifts text still to be searched. After a match at position 0, every
        // further leg of this marker is reported as not located.
        const std::size_t f = searchLeft ? listing.rfind(flight, searchFrom) : std::string::npos;
        if (f == std::string::npos) {
          errors += name + " Flight Number not Located";
          continue;
        }
        // The tag goes 35 characters after the flight number, or at the end of a shorter listing.
        listing.insert(std::min(f + kLegLineEnd, listing.size()), marker.tag);
        searchLeft = f > 0;
        searchFrom = f - (f > 0 ? 1 : 0);
      }
    }
    // The previous class text goes before the new one is appended.
    const std::size_t later = listing.rfind("***");
    if (later != std::string::npos && later > 0) {
      const std::size_t earlier = listing.rfind("***", later - 1);
      if (earlier != std::string::npos && earlier + 3 <= later) listing.erase(earlier, later + 3 - earlier);
    }
    const CraClass craClass = CraClassOf(cra, marked);
    listing += craClass.listing;
    summary += Format(craClass.summary, name.c_str());

    const std::size_t oldMeals = listing.rfind(kMealsUs);
    if (oldMeals != std::string::npos) {
      // Starts at the "\n   " lead added below and removes 38 characters, or fewer where the
      // listing ends sooner.
      const std::size_t from = oldMeals >= kMealLineLead ? oldMeals - kMealLineLead : 0;
      listing.erase(from, kMealLineLength);
    }
    const std::size_t newMeals = block.rfind(kMealsUs);
    if (newMeals != std::string_view::npos) {
      const std::string_view line = block.substr(newMeals);
      listing += "\n   ";
      // The line is never empty here, since it holds "MEALS US:", so size() - 1 cannot wrap; the
      // block's final character is left out.
      listing += line.substr(0, line.size() - 1);
    }
  }
  progress.reset();
  if (!errors.empty()) ui.ShowList(errors, "Flag CRA and French Pairings Errors");
  ui.ShowList(Format("Total Pairings %d.%d Pairings Flagged as French.", last + 1, french) + summary,
              "Flag French Pairings from LIS Summary");
  doc.modified = 1;
  ui.Changed(Ui::ChangeNote{});
  return LisScanResult::Scanned;
}

}  // namespace qm
