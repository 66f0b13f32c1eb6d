#pragma once

#include "platform/printer.h"

#include <deque>
#include <vector>

namespace terminal::platform {

// Keeps every receipt handed to it. Each job's outcome waits until finish(),
// as a print system answers later; with `answerAtOnce` every job is printed
// at once, and with `through` set the job goes on to that printer, whose
// outcome it is.
class RecordingPrinter : public Printer {
public:
    void print(const Receipt &receipt, Done done) override
    {
        receipts.push_back(receipt);
        if (through)
            through->print(receipt, std::move(done));
        else if (answerAtOnce)
            finishJob(std::move(done), true);
        else
            pending.push_back(std::move(done));
    }
    // Answers the oldest job still open.
    void finish(bool printed)
    {
        Done done = std::move(pending.front());
        pending.pop_front();
        finishJob(std::move(done), printed);
    }

    std::vector<Receipt> receipts;
    std::deque<Done> pending;
    bool answerAtOnce = false;
    Printer *through = nullptr;

private:
    static void finishJob(Done done, bool printed)
    {
        if (done)
            done(printed);
    }
};

}  // namespace terminal::platform
