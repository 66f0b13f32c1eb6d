#pragma once

#include "platform/installation_file.h"

namespace terminal::platform {

// An INI file read through QSettings. Keys before any section (or under
// [General]) are named as they stand, others "section/key". Lines that
// start with '#' or ';' are comments.
class IniInstallationFile : public InstallationFile {
public:
    explicit IniInstallationFile(QString path);
    InstallationValues read() const override;

private:
    QString path_;
};

}  // namespace terminal::platform
