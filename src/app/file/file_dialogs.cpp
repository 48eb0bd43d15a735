/*
 * Builds the dialog settings for each kind of file the block window opens, and turns their
 * pipe-separated filter text and default extension into the forms QFileDialog takes.
 * MakeFileDialogDescription fills the options, the filter and the extension by kind. QtFileFilter
 * and QtDefaultSuffix convert the `filter` and `defaultExtension` fields of such a description.
 */
#include "app/file/file_dialogs.h"

#include <QStringList>

namespace qm::app {

// Every kind starts with mustExist on, and only BackupFolder turns it off. The switch has no
// default, so a kind not listed here comes back with mustExist on and an empty filter and
// extension.
FileDialogDescription MakeFileDialogDescription(FileKind kind) {
  FileDialogDescription d;
  d.mustExist = true;
  switch (kind) {
    case FileKind::Schedule:
      d.overwritePrompt = true;
      d.hideReadOnly = true;
      d.filter =
          "Quillmarshal (*.qm2)|*.qm2|Quillmarshal Viewer(*.qmv)|*.qmv| Company Blocks(*.skd)|*.skd|All "
          "Files "
          "(*.*)|*.*";
      d.defaultExtension = "QM2";
      break;
    case FileKind::Pairings:
      d.filter = "Pairing Files (*.Bornemann *.PRG)|*.Bornemann;*.PRG|All Files (*.*)|*.*";
      d.defaultExtension = "PRG";
      break;
    case FileKind::PairingExtract:
      d.filter = "CrewTrac Extract Files (*prgp.ext *prgc.ext.)|*prgp.ext;*prgc.ext|All Files (*.*)|*.*";
      d.defaultExtension = "EXT";
      break;
    case FileKind::RosterExtract:
      d.filter = "CrewTrac Extract Files (*perp.ext *perc.ext)|*perp.ext;*perc.ext|All Files (*.*)|*.*";
      d.defaultExtension = "EXT";
      break;
    case FileKind::AbsencesExtract:
      d.filter = "CrewTrac Extract Files (*absp.ext *absc.ext)|*absp.ext;*absc.ext|All Files (*.*)|*.*";
      d.defaultExtension = "EXT";
      break;
    case FileKind::ActivityExtract:
      d.filter = "CrewTrac Extract Files (*actp.ext *actc.ext)|*actp.ext;*actc.ext|All Files (*.*)|*.*";
      d.defaultExtension = "EXT";
      break;
    case FileKind::Lis:
      d.multiSelect = true;
      d.filter = "LIS Pairing Files(*.LIS)|*.lis|All Files (*.*)|*.*";
      d.defaultExtension = "LIS";
      break;
    case FileKind::Bids:
      d.filter = "Pilot Bid Files(*.csv)|*.csv|All Files (*.*)|*.*";
      d.defaultExtension = "CSV";
      break;
    case FileKind::Toolbox:
      d.filter = "ToolBox Definition Files(*.box)|*.box|All Files (*.*)|*.*";
      d.defaultExtension = "BOX";
      break;
    case FileKind::BackupFolder:
      d.mustExist = false;
      d.filter = "QM2 Files(*.qm2)";
      d.defaultExtension = "QM2";
      break;
  }
  return d;
}

// Fields alternate between text and pattern. For "A (*.a)|*.a;*.b|All", the parts are "A (*.a)",
// "*.a;*.b" and "All". At i=0 the text loses its "(*.a)", giving "A (*.a *.b)". At i=2 "All" has
// no pattern field and is kept as it is. The result is "A (*.a *.b);;All".
QString QtFileFilter(const char* filter) {
  const QStringList parts = QString::fromLatin1(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString text = parts[i].trimmed();
    if (i + 1 < parts.size()) {
      // Requiring the '(' past index 0 keeps a text that is only a parenthesised list whole, so it
      // is never cut to nothing.
      if (text.endsWith(')') && text.lastIndexOf('(') > 0) text = text.left(text.lastIndexOf('(')).trimmed();
      QString patterns = parts[i + 1];
      patterns.replace(';', ' ');
      // QFileDialog takes the patterns from the last parentheses of each entry.
      out << text + " (" + patterns.trimmed() + ")";
    } else {
      out << text;
    }
  }
  return out.join(";;");
}

// The extension is only lower-cased, so "QM2" gives "qm2".
QString QtDefaultSuffix(const char* extension) {
  return QString::fromLatin1(extension).toLower();
}

}  // namespace qm::app
