#include "rules/message_list.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

// A title that holds a "+": the text before its "+" and the text right after it.
struct PlusTitle {
  std::string_view before;
  std::string_view after;
};

constexpr std::array<PlusTitle, 4> kPlusTitles{{
    {" 112", " Hours Hard in 28 on"},
    {" 300", " Hours Hard in 90 on"},
    {" 3", " 12 Hr Duty on"},
    {" 192h", "/28d On"},
}};

// Whether the "+" at `plus` belongs to the title of the message that starts at `start`.
bool PlusInTitle(std::string_view list, std::size_t start, std::size_t plus) {
  std::string_view message = list.substr(start, plus - start);
  std::string_view rest = list.substr(plus + 1);
  for (const PlusTitle& t : kPlusTitles)
    if (message == t.before && rest.substr(0, t.after.size()) == t.after) return true;
  return false;
}

}  // namespace

std::vector<std::string> SplitMessages(std::string_view list) {
  std::vector<std::string> messages;
  std::size_t start = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] != '+' || PlusInTitle(list, start, i)) continue;
    messages.emplace_back(list.substr(start, i - start));
    start = i + 1;
  }
  if (start < list.size()) messages.emplace_back(list.substr(start));
  return messages;
}

std::vector<std::string> MessageItems(std::string_view list) {
  std::vector<std::string> items;
  for (std::string& m : SplitMessages(list)) {
    const std::size_t first = m.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    items.push_back(m.substr(first, m.find_last_not_of(' ') - first + 1));
  }
  std::sort(items.begin(), items.end());
  return items;
}

}  // namespace qm
