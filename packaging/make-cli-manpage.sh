#!/usr/bin/env bash
# Writes the man page of quillmarshal-cli (roff, on standard output) from the tool's own --help texts: the
# tool's summary and options, then one section per command (and per command of a command), so that the page
# names every command and option the tool has. Exit codes, files and examples are written here.
# Usage: make-cli-manpage.sh PATH-TO-quillmarshal-cli VERSION
set -euo pipefail
cli=$1
version=$2

# One --help text as roff: the lines before "Usage:" become a paragraph, each "Options:"-style heading a
# bold line, each entry ("  NAME   text") a tagged paragraph; wrapped text continues its entry.
render() {
  awk '
    function esc(s) { gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s); sub(/^[.\047]/, "\\\\\\&&", s); return s }
    /^Usage:/ { sub(/^Usage: */, ""); print ".PP"; print "\\fBUsage:\\fR " esc($0); next }
    /^[^ ].*:$/ || /^\[Option Group:/ { print ".PP"; print "\\fB" esc($0) "\\fR"; next }
    /^  [^ ]/ {
      line = $0; sub(/^  /, "", line)
      n = match(line, /  +/)
      if (n > 0) { name = substr(line, 1, n - 1); text = substr(line, n + RLENGTH) } else { name = line; text = "" }
      print ".TP"; print "\\fB" esc(name) "\\fR"; if (text != "") print esc(text); next
    }
    /^ +[^ ]/ { line = $0; sub(/^ +/, "", line); print esc(line); next }
    /^$/ { next }
    { print ".PP"; print esc($0) }
  '
}

# The commands a --help text lists under "Subcommands:".
commands_of() {
  awk '/^Subcommands:$/ { on = 1; next } /^[^ ]/ { on = 0 } on && /^  [^ ]/ { print $1 }'
}

section() {
  local path=("$@")
  local help
  help=$("$cli" "${path[@]}" --help)
  echo ".SS \"${path[*]}\""
  render <<<"$help"
  local sub
  for sub in $(commands_of <<<"$help"); do
    section "${path[@]}" "$sub"
  done
}

top=$("$cli" --help)
cat <<ROFF
.TH QUILLMARSHAL\\-CLI 1 "" "quillmarshal-cli $version" "User Commands"
.SH NAME
quillmarshal\\-cli \\- builds and checks an airline crew group's monthly blocks, without a screen
.SH SYNOPSIS
.B quillmarshal\\-cli
[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fICOMMAND-OPTIONS\\fR] [\\fIFILE\\fR...]
.SH DESCRIPTION
ROFF
render <<<"$top"
cat <<'ROFF'
.PP
Options may stand anywhere on the command line, before or after the command. Every command has
\fB\-\-help\fR. A command that changes a schedule file says on one line what it did (who, what, which
day); questions the desktop program would ask are answered No unless \fB\-\-yes\fR is given, and each
question is shown on standard error with the answer taken.
.SH COMMANDS
ROFF
for c in $(commands_of <<<"$top"); do
  section "$c"
done
cat <<'ROFF'
.SH EXIT STATUS
.TP
.B 0
The command was done.
.TP
.B 1
The command was refused or failed (a damaged file, a rule that forbids the change, a file that could not
be written); the reason is on standard error.
.TP
.B 2
The command line was wrong (an unknown command or option, a missing argument).
.SH FILES
.TP
.I /usr/share/quillmarshal/samples/
The demo month: April 2027 for the Toronto DH8 captains and cabin crew, in the company's file formats.
.TP
.I $XDG_CONFIG_HOME/quillmarshal/qmarsh.ini
The preferences file (by default \fI~/.config/quillmarshal/qmarsh.ini\fR).
.TP
.I $XDG_DATA_HOME/quillmarshal/QMDebug/QMDebug.txt
The trace log.
.SH ENVIRONMENT
.TP
.B QUILLMARSHAL_HOME
When set, the preferences file and the trace log are kept in this folder.
.SH EXAMPLES
Make the demo captains' month from the demo files, build its blocks and list the findings:
.PP
.nf
.RS
s=/usr/share/quillmarshal/samples
quillmarshal\-cli new "April 2027 DH8 Capt.qm2" \-\-first 2027\-04\-01 \-\-last 2027\-04\-30 \e
    \-\-group YYZDH8CAZ \-\-crew captains \-\-toolbox $s/YYZ2027.box \e
    \-\-roster $s/0427perp.ext \-\-absences $s/0427absp.ext \-\-next\-absences $s/0527absp.ext \e
    \-\-activity $s/0327actp.ext \-\-prior\-pairings $s/0327prgp.ext \e
    \-\-pairings $s/APR27.PRG \-\-lis $s/APR27P.LIS \-\-bids $s/APR27BIDS.csv
quillmarshal\-cli build "April 2027 DH8 Capt.qm2"
quillmarshal\-cli warnings "April 2027 DH8 Capt.qm2"
.RE
.fi
.PP
Open the month in the desktop program:
.PP
.nf
.RS
quillmarshal "April 2027 DH8 Capt.qm2"
.RE
.fi
.SH SEE ALSO
.BR quillmarshal (1)
ROFF
