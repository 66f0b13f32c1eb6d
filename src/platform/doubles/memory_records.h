/*
 * Values live in one hash under record and key joined by a slash, readable as soon as they are
 * set; flush() saves nothing and only notes the record's name, once per call.
 */
#pragma once

#include "platform/records.h"

#include <QHash>
#include <QStringList>

namespace terminal::platform {

// Records kept in memory; says which records were flushed.
class MemoryRecords : public Records {
public:
    QString value(const QString &record, const QString &key) const override { return data.value(record + u'/' + key); }
    void setValue(const QString &record, const QString &key, const QString &value) override
    {
        data.insert(record + u'/' + key, value);
    }
    void flush(const QString &record) override { flushed.append(record); }

    QHash<QString, QString> data;
    QStringList flushed;
};

}  // namespace terminal::platform
