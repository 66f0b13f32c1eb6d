#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace terminal::platform {
class Clock;
class RandomSource;
class Records;
class Secrets;
}

namespace terminal::shell {

// The remembered login: the user name in the local record "tavrel_remember",
// the password only in the protected credential store, never in the record.
class RememberedLogin {
public:
    static inline const QString kRecord = QStringLiteral("tavrel_remember");

    RememberedLogin(platform::Records &records, platform::Secrets &secrets);

    bool isRemembered() const;
    QString userName() const;
    // Reads the remembered password; nullopt when none is stored or the store
    // is out of reach.
    void readPassword(std::function<void(std::optional<QString>)> handler);

    // `save_logindetails_fn`: the record is written at once.
    void save(const QString &userName, const QString &password);
    // `clear_logindetails_fn`.
    void clear();

private:
    platform::Records &records_;
    platform::Secrets &secrets_;
};

// The device store id: made once per installation, kept in the record
// "tavrel_lastlogin_remember001".
class DeviceStoreId {
public:
    static inline const QString kRecord = QStringLiteral("tavrel_lastlogin_remember001");

    // `read_lastlogin_remember_fn`: the stored id, or a new one written at once.
    static QString loadOrCreate(platform::Records &records, platform::Clock &clock, platform::RandomSource &random);
    // A letter, the epoch milliseconds, a letter, a number 0 to 999.
    static QString make(qint64 epochMs, platform::RandomSource &random);
};

}  // namespace terminal::shell
