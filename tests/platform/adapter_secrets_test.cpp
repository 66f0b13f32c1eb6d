#include "platform/qt/keychain_secrets.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using terminal::platform::KeychainSecrets;

namespace {

// Runs one key store call and waits for its single answer.
template <typename Answer>
class Awaited {
public:
    std::function<void(Answer)> handler()
    {
        return [this](Answer answer) {
            answers_.push_back(std::move(answer));
        };
    }
    bool answeredSynchronously() const { return !answers_.empty(); }
    Answer wait()
    {
        if (QTest::qWaitFor([this] { return !answers_.empty(); }, 6000))
            QTest::qWait(50);
        EXPECT_EQ(answers_.size(), 1u) << "a key store call must answer exactly once";
        return answers_.empty() ? Answer{} : answers_.front();
    }

private:
    std::vector<Answer> answers_;
};

std::optional<QString> readBack(KeychainSecrets &secrets, const QString &key)
{
    Awaited<std::optional<QString>> read;
    secrets.read(key, read.handler());
    EXPECT_FALSE(read.answeredSynchronously());
    return read.wait();
}

bool writeSecret(KeychainSecrets &secrets, const QString &key, const QString &secret)
{
    Awaited<bool> written;
    secrets.write(key, secret, written.handler());
    EXPECT_FALSE(written.answeredSynchronously());
    return written.wait();
}

bool removeSecret(KeychainSecrets &secrets, const QString &key)
{
    Awaited<bool> removed;
    secrets.remove(key, removed.handler());
    return removed.wait();
}

// A fresh service name per run keeps runs on a shared keyring apart.
QString uniqueService()
{
    return QStringLiteral("terminal-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

}  // namespace

// Runs inside with_keyring.sh: a private session bus with an unlocked keyring.
TEST(KeychainSecretsWithStore, StoresReadsBackAndRemoves)
{
    KeychainSecrets secrets(uniqueService());
    const QString password = QStringLiteral("a+b &c=d%é");

    EXPECT_EQ(readBack(secrets, "tavrel_remember"), std::nullopt);
    ASSERT_TRUE(writeSecret(secrets, "tavrel_remember", password));
    EXPECT_EQ(readBack(secrets, "tavrel_remember"), password);
    KeychainSecrets otherService(uniqueService());
    EXPECT_EQ(readBack(otherService, "tavrel_remember"), std::nullopt);

    ASSERT_TRUE(writeSecret(secrets, "tavrel_remember", "second"));
    EXPECT_EQ(readBack(secrets, "tavrel_remember"), QStringLiteral("second"));

    EXPECT_TRUE(removeSecret(secrets, "tavrel_remember"));
    EXPECT_EQ(readBack(secrets, "tavrel_remember"), std::nullopt);
}

// Runs with DBUS_SESSION_BUS_ADDRESS pointing at a socket that does not exist.
TEST(KeychainSecretsWithoutBus, FailsClosedAndQuickly)
{
    KeychainSecrets secrets(uniqueService());
    QElapsedTimer elapsed;
    elapsed.start();

    EXPECT_FALSE(writeSecret(secrets, "tavrel_remember", "a+b &c=d%é"));
    EXPECT_EQ(readBack(secrets, "tavrel_remember"), std::nullopt);
    EXPECT_FALSE(removeSecret(secrets, "tavrel_remember"));
    EXPECT_LT(elapsed.elapsed(), 2000);
}

namespace {

// Owns the Secret Service name on the session bus and swallows every call
// without answering, like a key store that hangs.
class SilentSecretService : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override
    {
        ++calls;
        return true;
    }
    int calls = 0;
};

}  // namespace

// Runs on a private session bus with no key store on it.
TEST(KeychainSecretsStalled, TimeLimitAnswersOnceAsNotStored)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    SilentSecretService service;
    ASSERT_TRUE(bus.registerVirtualObject("/", &service, QDBusConnection::SubPath));
    ASSERT_TRUE(bus.registerService("org.freedesktop.secrets"));

    KeychainSecrets secrets(uniqueService(), 300);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(readBack(secrets, "tavrel_remember"), std::nullopt);
    EXPECT_FALSE(writeSecret(secrets, "tavrel_remember", "a+b &c=d%é"));
    EXPECT_GT(service.calls, 0) << "the key store was never asked";
    EXPECT_LT(elapsed.elapsed(), 3000);
}
