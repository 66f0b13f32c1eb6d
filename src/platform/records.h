#pragma once

#include <QString>

namespace terminal::platform {

// Small named key-value records kept on the device.
class Records {
public:
    virtual ~Records() = default;
    virtual QString value(const QString &record, const QString &key) const = 0;
    virtual void setValue(const QString &record, const QString &key, const QString &value) = 0;
    // Writes the record to storage now.
    virtual void flush(const QString &record) = 0;
};

}  // namespace terminal::platform
