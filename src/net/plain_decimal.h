#pragma once

#include <QString>

namespace terminal::net {

// The shortest text that reads back as `value`, in plain decimal notation
// (never an exponent): 0.5, 0.0000001, 12, 80.1. Servers that read numbers
// as text do not all accept "1e-07". Not finite values give an empty text.
QString plainDecimal(double value);

}  // namespace terminal::net
