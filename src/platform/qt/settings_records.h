#pragma once

#include "platform/records.h"

#include <QSettings>

#include <map>
#include <memory>

namespace terminal::platform {

// Each record is an INI file <folder>/<record>.ini; the folder defaults to the
// application's data folder. Every record is written out on destruction.
class SettingsRecords : public Records {
public:
    explicit SettingsRecords(QString folder = {});
    ~SettingsRecords() override;

    QString value(const QString &record, const QString &key) const override;
    void setValue(const QString &record, const QString &key, const QString &value) override;
    void flush(const QString &record) override;

private:
    // Null for a name that is not a plain file name.
    QSettings *settingsFor(const QString &record) const;

    QString folder_;
    mutable std::map<QString, std::unique_ptr<QSettings>> open_;
};

}  // namespace terminal::platform
