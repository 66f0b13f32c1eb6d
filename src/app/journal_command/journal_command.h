#pragma once

#include <QStringList>
#include <QTextStream>

namespace terminal::catalog {
class GameCatalog;
}

namespace terminal::app {

// `tavrel-journal`: the money journal for the agent and the support desk.
//   [--file PATH]            the journal (default: the terminal's own)
//   [--day YYYY-MM-DD]       the day to print (default: today)
//   [--csv]                  CSV in place of a table
//   --unsettled              the requests whose outcome is still unknown
//   --verify                 checks the chain; exit 1 naming the first bad row
// `games` are the games whose requests it lists as unsettled, in their order.
// Returns the exit status.
int runJournalCommand(const QStringList &arguments, const catalog::GameCatalog &games, QTextStream &out,
                      QTextStream &err);
// The same on the terminal's own games.
int runJournalCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The games whose requests the terminal journals, in the lobby's order.
const catalog::GameCatalog &terminalGames();

}  // namespace terminal::app
