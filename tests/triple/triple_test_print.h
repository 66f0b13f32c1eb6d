#pragma once

#include "net/money.h"

#include <QString>

#include <ostream>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace terminal::net {
inline void PrintTo(const Money &money, std::ostream *os)
{
    *os << money.toPlainString().toStdString();
}
}  // namespace terminal::net
