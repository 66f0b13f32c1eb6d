/*
 * Keeps the login details between runs and makes the installation's store id. A small text flag
 * governs each half: isRemembered() tests the one that save() and clear() write, and
 * loadOrCreate() tests its own before it makes an id. Record values are set first and then flushed
 * together, while the password goes separately to the credential store.
 */
#include "shell/remembered_login.h"

#include "platform/clock.h"
#include "platform/random_source.h"
#include "platform/records.h"
#include "platform/secrets.h"

namespace terminal::shell {

namespace {
const QString kRemember = QStringLiteral("remember");
const QString kUserName = QStringLiteral("username");
// The password entry is tied to the record by its name.
const QString kPasswordKey = RememberedLogin::kRecord + QStringLiteral("/password");
}  // namespace

RememberedLogin::RememberedLogin(platform::Records &records, platform::Secrets &secrets)
    : records_(records), secrets_(secrets)
{
}

bool RememberedLogin::isRemembered() const
{
    // Only the exact text "true" counts; anything else, such as the "false" written by clear(),
    // means not remembered.
    return records_.value(kRecord, kRemember) == u"true";
}

QString RememberedLogin::userName() const
{
    return records_.value(kRecord, kUserName);
}

void RememberedLogin::readPassword(std::function<void(std::optional<QString>)> handler)
{
    secrets_.read(kPasswordKey, std::move(handler));
}

void RememberedLogin::save(const QString &userName, const QString &password)
{
    records_.setValue(kRecord, kUserName, userName);
    secrets_.write(kPasswordKey, password);
    // The flag is set after the name and password have been handed over, and the one flush covers
    // both record values.
    records_.setValue(kRecord, kRemember, QStringLiteral("true"));
    records_.flush(kRecord);
}

void RememberedLogin::clear()
{
    records_.setValue(kRecord, kRemember, QStringLiteral("false"));
    // The name is overwritten, not removed, so userName() gives a single space after a clear; ask
    // isRemembered() first.
    records_.setValue(kRecord, kUserName, QStringLiteral(" "));
    secrets_.remove(kPasswordKey);
    records_.flush(kRecord);
}

QString DeviceStoreId::loadOrCreate(platform::Records &records, platform::Clock &clock, platform::RandomSource &random)
{
    const QString madeKey = QStringLiteral("tavrel_lastlogin_remember");
    const QString idKey = QStringLiteral("store_id");
    // The flag decides, not the id: once it is "true" the stored id is returned as it stands.
    if (records.value(kRecord, madeKey) == u"true")
        return records.value(kRecord, idKey);
    const QString id = make(clock.now().toMSecsSinceEpoch(), random);
    records.setValue(kRecord, madeKey, QStringLiteral("true"));
    records.setValue(kRecord, idKey, id);
    records.flush(kRecord);
    return id;
}

QString DeviceStoreId::make(qint64 epochMs, platform::RandomSource &random)
{
    auto letter = [&random] { return QChar(u'a' + random.below(26)); };
    // Separate statements fix the order of the draws, which a single expression would leave open.
    // Draws of 0, 25 and 7 at 1700000000000 give "a1700000000000z7"; the last number is not
    // padded.
    const QChar first = letter();
    const QChar second = letter();
    return first + QString::number(epochMs) + second + QString::number(random.below(1000));
}

}  // namespace terminal::shell
