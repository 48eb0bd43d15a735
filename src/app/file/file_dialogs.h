// The file-dialog descriptions the block window holds: for each kind of file, the options, the filter
// text ("Text|pattern|Text|pattern", patterns separated by ';') and the default extension. The schedule
// description's file name is the current schedule file name.
#pragma once

#include <QString>

#include <string>

namespace qm::app {

struct FileDialogDescription {
  bool mustExist = false;        // the chosen file must exist
  bool overwritePrompt = false;  // ask before replacing a file
  bool hideReadOnly = false;     // no read-only check box
  bool multiSelect = false;      // several files may be chosen
  const char* filter = "";
  const char* defaultExtension = "";
  std::string fileName;
  std::string title;  // the dialog's title; empty: the toolkit's own
};

enum class FileKind {
  Schedule,
  Pairings,
  PairingExtract,
  RosterExtract,
  AbsencesExtract,
  ActivityExtract,
  Lis,
  Bids,
  Toolbox,
  BackupFolder,
};

// The description of one kind of file as the block window is constructed.
FileDialogDescription MakeFileDialogDescription(FileKind kind);

// The filter in QFileDialog's form: "Text (patterns);;Text (patterns)". Patterns are taken from the
// pattern fields (';' becomes a blank); the text is kept as it stands, less the pattern list in
// parentheses it may end with (QFileDialog shows the patterns once, after the text).
QString QtFileFilter(const char* filter);

// The suffix a typed name without extension gets: the default extension in lower case, as file names
// here are ("NAME" is saved as "NAME.qm2").
QString QtDefaultSuffix(const char* extension);

}  // namespace qm::app
