/*
 * Checks that SettingsRecords keeps string values in one .ini file per record under the
 * application's data folder. Values are written through one instance and read through another,
 * once after an explicit flush and once after mere destruction of the writer. A last test passes
 * names that would lead outside the folder and expects nothing to be stored.
 */
#include "platform/qt/settings_records.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

using terminal::platform::SettingsRecords;

namespace {

const QString kRecord = QStringLiteral("tavrel_remember");

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Values a record must give back exactly as they were set.
const QString kAwkwardValues[] = {
    QStringLiteral("true"),
    QStringLiteral(" "),
    QStringLiteral("a b=c d"),
    QStringLiteral("key=value; # not a comment"),
    QStringLiteral("\"quoted\" and \\slashed\\"),
    QStringLiteral("@Variant(not one)"),
    QStringLiteral("Zoé 100%"),
    QStringLiteral("line one\nline two"),
};

}  // namespace

TEST(SettingsRecords, FlushedValuesSurviveIntoANewInstance)
{
    {
        SettingsRecords records;
        for (int i = 0; i < int(std::size(kAwkwardValues)); ++i)
            records.setValue(kRecord, QStringLiteral("value%1").arg(i), kAwkwardValues[i]);
        records.flush(kRecord);
        EXPECT_TRUE(QFile::exists(QDir(dataFolder()).filePath(kRecord + ".ini")));

        SettingsRecords reader;  // the file, not the first instance's memory
        for (int i = 0; i < int(std::size(kAwkwardValues)); ++i)
            EXPECT_EQ(reader.value(kRecord, QStringLiteral("value%1").arg(i)), kAwkwardValues[i]);
        // A key that was never set reads as an empty string.
        EXPECT_EQ(reader.value(kRecord, "never set"), QString());
    }
}

TEST(SettingsRecords, RecordsAreSeparateAndReachStorageOnDestruction)
{
    {
        // No flush here: the end of the block destroys the instance, and that alone must write
        // both records.
        SettingsRecords records;
        records.setValue("tavrel_lastlogin_remember001", "store_id", "abc123");
        records.setValue("other_record", "store_id", "different");
    }
    SettingsRecords reader;
    EXPECT_EQ(reader.value("tavrel_lastlogin_remember001", "store_id"), "abc123");
    EXPECT_EQ(reader.value("other_record", "store_id"), "different");
}

TEST(SettingsRecords, RecordNamesCannotLeaveTheDataFolder)
{
    // This is where "../escaped" would land if the name were simply joined to the data folder.
    const QString outside = QDir(dataFolder()).absoluteFilePath("../escaped.ini");
    {
        SettingsRecords records;
        for (const QString name : {"../escaped", "/tmp/escaped", ""}) {
            records.setValue(name, "k", "v");
            records.flush(name);
            // A refused name keeps nothing in memory either, so the value just set reads back
            // empty.
            EXPECT_EQ(records.value(name, "k"), QString());
        }
    }
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_FALSE(QFile::exists("/tmp/escaped.ini"));
}
