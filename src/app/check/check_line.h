#pragma once

#include <QString>

#include <vector>

namespace terminal::app {

// One line of tavrel-check's report: what was checked, whether it holds, and
// what was seen or why it does not hold.
struct CheckLine {
    QString name;
    bool ok = false;
    QString detail;
};

using CheckLines = std::vector<CheckLine>;

}  // namespace terminal::app
