#pragma once

#include "platform/receipt.h"

#include <functional>

namespace terminal::platform {

// The receipt printer. print() returns at once; `done` comes later on the
// event thread with whether the printer took the job. Jobs print in the
// order given. A terminal without a printer has no Printer at all.
class Printer {
public:
    using Done = std::function<void(bool printed)>;

    virtual ~Printer() = default;
    virtual void print(const Receipt &receipt, Done done) = 0;
};

// The installation's printer: the print queue and the roll it holds. An
// empty queue is no printer.
struct PrinterSettings {
    enum class Roll { Mm80, Mm58 };

    QString queue;
    Roll roll = Roll::Mm80;

    bool isSet() const { return !queue.isEmpty(); }
};

}  // namespace terminal::platform
