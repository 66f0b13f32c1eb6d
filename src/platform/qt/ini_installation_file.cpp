#include "platform/qt/ini_installation_file.h"

#include <QFileInfo>
#include <QSettings>

namespace terminal::platform {

IniInstallationFile::IniInstallationFile(QString path) : path_(std::move(path))
{
}

InstallationValues IniInstallationFile::read() const
{
    using State = InstallationValues::State;
    const QFileInfo info(path_);
    if (!info.exists())
        return {};
    // QSettings reads an unreadable file as an empty one; it must not pass for it.
    if (!info.isFile() || !info.isReadable())
        return {State::Unreadable, {}};
    const QSettings settings(path_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return {State::Unreadable, {}};
    InstallationValues read{State::Read, {}};
    for (const QString &key : settings.allKeys()) {
        // QSettings comments with ';' only; a '#' line with a '=' comes back as a key.
        if (key.section(u'/', -1).startsWith(u'#'))
            continue;
        // An unquoted value with commas comes back as a list: it is taken as written.
        const QVariant value = settings.value(key);
        read.values[key] = value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
    }
    return read;
}

}  // namespace terminal::platform
