// The lines of the imports' summary list: the remarks an import collects in one text are shown one
// sentence a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The text cut at every full stop: each piece before a full stop, without it, is one line, in order (an
// empty piece too); the text after the last full stop is not shown. A text that starts with a full stop
// gives an empty first line.
std::vector<std::string> SplitListText(std::string_view text);

// The lines as the clipboard gets them: each followed by a line feed.
std::string ListClipboardText(const std::vector<std::string>& lines);

}  // namespace qm
