// The demo month of samples/ (April 2027 at Toronto) as the tests use it: its files and what they hold,
// counted from the files themselves.
#pragma once

#include <string>
#include <vector>

namespace qm::test {

// A file of samples/.
std::string Sample(const std::string& name);

// The crew group's employees in a roster extract: lines whose columns 31-38 (pilots) or 31-33 (cabin)
// equal `key`.
int CountRosterMatches(const std::string& rosterFile, const std::string& key);

// The pairing entries a PRG file yields for a crew group: for every pairing of `prefix` (base letter and,
// for pilots, equipment digit) the count of its position codes in the header's complement (columns
// 113-144), summed over the pairings; `codes` are the positions of the group ("CA", or "PU" and "FA").
int CountPairingEntries(const std::string& prgFile, const std::string& prefix,
                        const std::vector<std::string>& codes);

}  // namespace qm::test
