#pragma once

#include "app/check/check_line.h"
#include "platform/printer.h"

namespace terminal::app {

// The print queue exists, is not stopped and accepts jobs, with the roll set;
// no queue set holds too: nothing is printed.
CheckLine checkPrinter(const platform::PrinterSettings &printer);

// The terminal's data folder: the user running this may write there, and its
// file system has room for the journal.
CheckLine checkDataFolder(const QString &folder);

// The journal in `folder` opens read-only and its chain holds; none yet holds
// too (the first money request makes it).
CheckLine checkJournal(const QString &folder);

// The key store on this session bus answers: a probe secret is written, read
// back and removed.
CheckLine checkSecrets(int timeoutMs);

}  // namespace terminal::app
