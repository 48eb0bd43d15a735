/*
 * Reads the demo month's sample files as plain text to count what the tests expect: a path under
 * the samples folder, roster lines matching a key at a fixed column, and position counts summed
 * from pairing header lines.
 */
#include "support/demo_month.h"

#include <cstdlib>
#include <fstream>

namespace qm::test {

std::string Sample(const std::string& name) {
  return std::string(QM_SAMPLES) + "/" + name;
}

int CountRosterMatches(const std::string& rosterFile, const std::string& key) {
  std::ifstream in(rosterFile);
  int count = 0;
  // Only lines longer than 38 characters are compared, so the key is read from column 31 onward;
  // shorter lines never count.
  for (std::string line; std::getline(in, line);)
    if (line.size() > 38 && line.compare(31, key.size(), key) == 0) ++count;
  return count;
}

int CountPairingEntries(const std::string& prgFile, const std::string& prefix,
                        const std::vector<std::string>& codes) {
  std::ifstream in(prgFile);
  int count = 0;
  std::string last;
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 145 || line[0] != '1' || line.compare(1, prefix.size(), prefix) != 0) continue;
    const std::string number = line.substr(1, 5);
    if (number == last) continue;  // a further operating date of the same pairing
    last = number;
    const std::string complement = line.substr(113, 32);
    for (const std::string& code : codes) {
      const auto at = complement.find(code);
      // The two characters after a found code are read as its count, so "CA02" adds 2; atoi gives
      // 0 when they are not digits.
      if (at != std::string::npos) count += std::atoi(complement.substr(at + 2, 2).c_str());
    }
  }
  return count;
}

}  // namespace qm::test
