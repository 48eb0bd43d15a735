#include "app/shell/command_line.h"

namespace qm::app {

std::string CommandLineText(const QStringList& arguments) {
  return arguments.mid(1).join(' ').toLocal8Bit().toStdString();
}

std::string ScheduleNameFromCommandLine(std::string_view commandLine) {
  if (commandLine.size() < 2) return "";
  if (commandLine.front() != '"') return std::string(commandLine);
  commandLine.remove_prefix(1);
  // Only a real closing quote is dropped: a name whose closing quote is missing keeps its last character.
  if (!commandLine.empty() && commandLine.back() == '"') commandLine.remove_suffix(1);
  return std::string(commandLine);
}

}  // namespace qm::app
