#pragma once

#include <QStringList>
#include <QTextStream>

namespace terminal::app {

// `tavrel-journal`: the money journal for the agent and the support desk.
//   [--file PATH]            the journal (default: the terminal's own)
//   [--day YYYY-MM-DD]       the day to print (default: today)
//   [--csv]                  CSV in place of a table
//   --unsettled              the requests whose outcome is still unknown
//   --verify                 checks the chain; exit 1 naming the first bad row
// Returns the exit status.
int runJournalCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

}  // namespace terminal::app
