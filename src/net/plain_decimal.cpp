#include "net/plain_decimal.h"

#include <charconv>
#include <cmath>

namespace terminal::net {

QString plainDecimal(double value)
{
    if (!std::isfinite(value))
        return {};
    // Fixed notation with no precision is the shortest round-trip spelling;
    // The longest finite double written this way is about 330 characters.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return {};
    return QString::fromLatin1(buffer, end - buffer);
}

}  // namespace terminal::net
