/*
 * Splits an import's collected remarks into one line per full stop for the summary list, and joins
 * such lines back, each ended by a line feed, for the clipboard.
 */
#include "imports/summary_list.h"

namespace qm {

std::vector<std::string> SplitListText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t stop = text.find('.'); stop != std::string_view::npos; stop = text.find('.', from)) {
    lines.emplace_back(text.substr(from, stop - from));
    from = stop + 1;
  }
  return lines;
}

std::string ListClipboardText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace qm
