/*
 * Stores text values by record and key, with one QSettings object for each record opened. value(),
 * setValue() and flush() reach their file through settingsFor(), which checks the name, opens the
 * file on first use and keeps it in open_. A value that was set waits in QSettings until that
 * syncs by itself, flush() is called or the destructor runs.
 */
#include "platform/qt/settings_records.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtDebug>

namespace terminal::platform {

namespace {

bool isPlainName(const QString &record)
{
    // No slash is accepted and the first character may not be a dot, so "../a" and ".a" are
    // refused while "a.b" passes.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]*$"));
    return plain.match(record).hasMatch();
}

}  // namespace

SettingsRecords::SettingsRecords(QString folder)
    : folder_(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : std::move(folder))
{
    if (!QDir().mkpath(folder_))
        qWarning("Cannot create the records folder %s", qPrintable(folder_));
}

SettingsRecords::~SettingsRecords()
{
    for (auto &[record, settings] : open_)
        settings->sync();
}

QString SettingsRecords::value(const QString &record, const QString &key) const
{
    QSettings *settings = settingsFor(record);
    return settings ? settings->value(key).toString() : QString();
}

void SettingsRecords::setValue(const QString &record, const QString &key, const QString &value)
{
    if (QSettings *settings = settingsFor(record))
        settings->setValue(key, value);
}

void SettingsRecords::flush(const QString &record)
{
    QSettings *settings = settingsFor(record);
    if (!settings)
        return;
    settings->sync();
    if (settings->status() != QSettings::NoError)
        qWarning("Cannot write the record %s", qPrintable(record));
}

QSettings *SettingsRecords::settingsFor(const QString &record) const
{
    if (const auto found = open_.find(record); found != open_.end())
        return found->second.get();
    if (!isPlainName(record)) {
        qWarning("Refusing the record name %s", qPrintable(record));
        return nullptr;
    }
    const QString path = QDir(folder_).filePath(record + QStringLiteral(".ini"));
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // The map owns the object and no entry is ever removed, so the returned pointer stays valid
    // until this SettingsRecords is destroyed.
    return open_.emplace(record, std::move(settings)).first->second.get();
}

}  // namespace terminal::platform
