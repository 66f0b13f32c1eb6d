#pragma once

#include "platform/printer.h"

#include <deque>

namespace terminal::testing {

// Keeps every receipt handed to it; each job's outcome waits until the test
// finishes it, as a print system answers later.
class FakePrinter : public platform::Printer {
public:
    void print(const platform::Receipt &receipt, Done done) override
    {
        receipts.push_back(receipt);
        pending.push_back(std::move(done));
    }
    // Answers the oldest job still open.
    void finish(bool printed)
    {
        Done done = std::move(pending.front());
        pending.pop_front();
        if (done)
            done(printed);
    }

    std::vector<platform::Receipt> receipts;
    std::deque<Done> pending;
};

// The line of `receipt` with that label, or an empty line.
inline platform::ReceiptLine lineOf(const platform::Receipt &receipt, const QString &label)
{
    for (const platform::ReceiptSection &section : receipt.sections)
        for (const platform::ReceiptLine &line : section.lines)
            if (line.label == label)
                return line;
    return {};
}

}  // namespace terminal::testing
