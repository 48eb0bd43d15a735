// PRG import of a full month: a generated pairing file whose pairings make 3000 position copies (1500
// two-day pairings with two captains each, every pairing operating on three dates with its records
// repeated under each header), loaded into a captain schedule.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "imports/prg_import.h"
#include "model/schedule.h"
#include "model/ui.h"

namespace {

// Left-pads the decimal digits of value with zeros up to width and leaves longer numbers whole:
// Num(7, 2) gives "07", Num(8123, 4) gives "8123" and Num(12345, 4) stays "12345".
std::string Num(long value, int width) {
  std::string digits = std::to_string(value);
  return digits.size() >= static_cast<std::size_t>(width) ? digits
                                                          : std::string(width - digits.size(), '0') + digits;
}

// Builds one fixed-width record: a line of length spaces with each text written over it from its
// column. A field that runs past the end lengthens the line, and a column beyond length makes
// replace throw std::out_of_range, so every field must start inside the record.
std::string Record(std::size_t length, std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  std::string line(length, ' ');
  for (const auto& [column, text] : fields) line.replace(column, text.size(), text);
  return line;
}

// The outstation is chosen by number % 8, so number 8000 gets "YUL" and 8003 gets "BOS".
const char* kStations[] = {"YUL", "YOW", "YHZ", "BOS", "LGA", "YQB", "YWG", "ORD"};

// Dates are eight digits in April 2026: Date(3) gives "20260403". MakeFile never asks for a day
// past 29.
std::string Date(int day) {
  return "202604" + Num(day, 2);
}

// One pairing operating from `day`: header, legs, duties and a deadhead.
std::string PairingRecords(int number, int day, int opDay, bool withHeader) {
  // The operating date equals d1 in every call MakeFile makes, because it passes the same day for
  // both.
  const std::string op = Date(opDay);
  const std::string d1 = Date(day), d2 = Date(day + 1);
  const char* out = kStations[number % 8];
  std::string text;
  // Each date gets its own header, because MakeFile passes true for every occurrence.
  if (withHeader) {
    text += Record(303, {{0, "1Z"},
                         {2, Num(number, 4)},
                         {19, "0401"},
                         {27, "0430"},
                         {31, "YYYYYNN"},
                         {38, "0415000000000000"},
                         {70, op},
                         {78, "0420"},
                         {107, "01920"},
                         {112, "N"},
                         {113, "CA02FO01                        "},
                         {145, "0660"},
                         {150, "01500120"},
                         {299, "0500"}}) +
            "\n";
  }
  // The first day's records run from YYZ to the outstation and then to YUL, and are closed by a
  // record dated d1 that ends at YUL.
  text += Record(90, {{0, "2Z8"},
                      {7, op},
                      {15, "0123"},
                      {28, "YYZ"},
                      {31, d1},
                      {39, "0450"},
                      {43, out},
                      {54, "0540"},
                      {64, "0090"}}) +
          "\n";
  text += Record(90, {{0, "2Z8"},
                      {7, op},
                      {15, "0124"},
                      {28, out},
                      {31, d1},
                      {39, "0600"},
                      {43, "YUL"},
                      {54, "0660"},
                      {64, "0060"}}) +
          "\n";
  text += Record(140, {{0, "3Z8"},
                       {22, d1},
                       {30, "0420"},
                       {42, "0700"},
                       {47, "0280"},
                       {51, "01080"},
                       {56, "YUL"},
                       {59, "HOTEL DOWNTOWN                          "},
                       {114, "0150"},
                       {122, "0300"},
                       {126, "0300"},
                       {130, "0120"}}) +
          "\n";
  // The second day starts at YUL. The record marked DHD that follows carries the outstation to
  // YYZ, and the last record closes the day at YYZ.
  text += Record(90, {{0, "2Z8"},
                      {7, op},
                      {15, "0125"},
                      {28, "YUL"},
                      {31, d2},
                      {39, "0600"},
                      {43, out},
                      {54, "0660"},
                      {64, "0060"}}) +
          "\n";
  text += Record(90, {{0, "4Z8"},
                      {7, op},
                      {18, "AC01234"},
                      {26, d2},
                      {34, out},
                      {45, "0720"},
                      {49, "YYZ"},
                      {60, "0795"},
                      {83, "DHD"}}) +
          "\n";
  text += Record(140, {{0, "3Z8"},
                       {22, d2},
                       {30, "0540"},
                       {42, "0900"},
                       {47, "0360"},
                       {51, "00000"},
                       {56, "YYZ"},
                       {114, "0060"},
                       {122, "0200"},
                       {126, "0200"},
                       {130, "0060"}}) +
          "\n";
  return text;
}

std::string MakeFile() {
  std::string text;
  // Pairing numbers repeat every 1000. For example, i = 5 and i = 1005 both give 8005 but start on
  // days 6 and 18 (1005 % 26 = 17). first stays within 1..26, so the third date is at most 28 and
  // its second day is 29, still inside April.
  for (int i = 0; i < 1500; ++i) {
    const int number = 8000 + i % 1000;
    const int first = 1 + i % 26;
    for (int occurrence = 0; occurrence < 3; ++occurrence) {
      const int day = first + occurrence;
      // Each further date repeats the header and the records.
      std::string records = PairingRecords(number, day, day, true);
      text += records;
    }
  }
  return text;
}

void BM_PrgImport3000Copies(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "qm_prg_import_bench.prg";
  {
    // The file is built and written once, before the timed loop, so only the load is measured.
    const std::string text = MakeFile();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // The captain schedule spans 1 to 30 April 2026, which covers every date the records carry.
  auto doc = std::make_unique<qm::Schedule>();
  doc->groupCode = "YYZDH8CAZ";
  doc->crewType = qm::kCaptains;
  qm::BuildMonthCalendar(*doc, qm::Date::Make(1, 4, 2026), qm::Date::Make(30, 4, 2026));
  qm::SilentUi ui;
  for (auto _ : state) {
    // Each iteration loads into the same document. A lastPairIndex of 2999 means entries 0 through
    // 2999, the 3000 copies the file is meant to yield.
    const bool loaded = qm::LoadPrgPairings(*doc, path.string(), {}, ui);
    if (!loaded || doc->lastPairIndex != 2999) state.SkipWithError("the load did not give 3000 entries");
    benchmark::DoNotOptimize(doc->pairings[2999].listingText.data());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_PrgImport3000Copies)->Unit(benchmark::kMillisecond);

}  // namespace
