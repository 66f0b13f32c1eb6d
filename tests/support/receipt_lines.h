#pragma once

#include "platform/receipt.h"

namespace terminal::testing {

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
