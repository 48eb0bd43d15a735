// The program's command line: an optional schedule file name.
#pragma once

#include <QStringList>

#include <string>
#include <string_view>

namespace qm::app {

// The command line as one text: the arguments after the program name joined by blanks (a name with blanks
// given without quotes arrives as several arguments).
std::string CommandLineText(const QStringList& arguments);

// The schedule file named by the command line, "" when it names none. A text of fewer than 2 characters
// names none. A text that starts with a double quote loses it, and the closing quote when there is one.
std::string ScheduleNameFromCommandLine(std::string_view commandLine);

}  // namespace qm::app
