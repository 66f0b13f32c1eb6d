#pragma once

#include "platform/printer.h"

#include <QObject>
#include <QThreadPool>

namespace terminal::platform {

// Prints receipts on a CUPS queue through Qt Print Support. Each job is laid
// out and handed to CUPS on a worker thread of its own pool, one at a time
// in order, so the event thread never waits for the print system. A queue
// that is missing, stopped or unreachable is a job not printed.
class CupsPrinter : public Printer {
public:
    explicit CupsPrinter(PrinterSettings settings);
    // Waits for the job being handed to CUPS, if any; jobs not begun are dropped.
    ~CupsPrinter() override;

    void print(const Receipt &receipt, Done done) override;

private:
    PrinterSettings settings_;
    QObject replies_;  // outcomes are queued to the event thread through it
    QThreadPool pool_;
};

}  // namespace terminal::platform
