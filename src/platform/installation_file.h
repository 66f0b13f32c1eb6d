#pragma once

#include <QString>

#include <map>

namespace terminal::platform {

// What an installation's settings file holds, read once at start: each key
// with its value as written.
struct InstallationValues {
    enum class State { Absent, Read, Unreadable };
    State state = State::Absent;
    std::map<QString, QString> values;
};

// The operator's settings file of an installation.
class InstallationFile {
public:
    virtual ~InstallationFile() = default;
    virtual InstallationValues read() const = 0;
};

}  // namespace terminal::platform
