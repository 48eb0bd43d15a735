// The desktop's shared list of recently used files (the freedesktop.org "recently-used.xbel" bookmark file
// that file managers and file choosers read), beside the program's own recent-files list.
//
// The file belongs to every program of the user's session: an entry is added or refreshed without
// touching the others, and a file that cannot be read as a bookmark list is left as it is.
#pragma once

#include <optional>
#include <string>

namespace qm {

// What one use of a file adds to the list.
struct XdgRecentUse {
  std::string uri;       // "file:///..." (FileUri)
  std::string mimeType;  // "application/x-quillmarshal-schedule"
  std::string appName;   // "Quillmarshal"
  std::string appExec;   // "'quillmarshal %u'" (quotes included, as the list stores the command line)
  std::string stamp;     // UTC time "YYYY-MM-DDTHH:MM:SSZ"
};

// The bookmark file: $XDG_DATA_HOME/recently-used.xbel, else $HOME/.local/share/recently-used.xbel;
// empty when neither variable is set.
std::string XdgRecentFilesPath();

// "file://" and the absolute path, every byte outside the unreserved characters and '/' written as %XX.
std::string FileUri(const std::string& absolutePath);

// The bookmark file's text after one use: `existing` (empty for a file that does not exist yet) with the
// entry of `use.uri` refreshed (modified and visited times, this program's use count + 1, other programs'
// counts kept) or a new entry appended. nullopt when `existing` is not a bookmark list this code can edit
// safely (then nothing is written).
std::optional<std::string> WithRecentUse(const std::string& existing, const XdgRecentUse& use);

// Records the use of the schedule file `path` in the bookmark file at `listPath` (XdgRecentFilesPath() when
// empty): read, edited with WithRecentUse, replaced whole. False when nothing was written.
bool NoteXdgRecentFile(const std::string& path, const std::string& listPath = {});

}  // namespace qm
