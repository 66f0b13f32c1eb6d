#pragma once

#include "platform/secrets.h"

#include <QObject>

#include <functional>

namespace QKeychain {
class Job;
}

namespace terminal::platform {

// Secrets in the system key store through QtKeychain (Secret Service on
// Linux). Fails closed: any error, or a job still unfinished after the time
// limit, reads as nothing stored and a write or removal as not done. Each
// handler runs exactly once, later, on the event thread.
class KeychainSecrets : public Secrets {
public:
    static constexpr int kTimeLimitMs = 5000;

    explicit KeychainSecrets(QString service = QStringLiteral("tavrel-terminal"),
                             int timeLimitMs = kTimeLimitMs);

    void read(const QString &key, ReadHandler handler) override;
    void write(const QString &key, const QString &secret, DoneHandler handler = {}) override;
    void remove(const QString &key, DoneHandler handler = {}) override;

private:
    // Starts the job; `settle` gets the finished job, or null after the time limit.
    void run(QKeychain::Job *job, std::function<void(const QKeychain::Job *)> settle);

    void report(const DoneHandler &handler, bool ok);
    void deliverLater(std::function<void()> delivery);

    QString service_;
    int timeLimitMs_;
    QObject context_;  // ends pending deliveries with this object
};

}  // namespace terminal::platform
