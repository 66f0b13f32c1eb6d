/*
 * Wraps QtKeychain jobs as requests that always settle within a time limit while this object
 * lives. read(), write() and remove() each build a job and pass it to run(), which arms a timer
 * beside it; the first of the two to fire calls `settle`, with the job or with null. succeeded()
 * reduces that to yes or no, and deliverLater() queues the answer for the caller's handler.
 */
#include "platform/qt/keychain_secrets.h"

#include <QPointer>
#include <QTimer>
#include <QtDebug>
#include <qt6keychain/keychain.h>

#include <memory>

namespace terminal::platform {

namespace {

// A missing entry counts as failure but is not logged, since asking for a key that was never
// stored is an ordinary case.
bool succeeded(const QKeychain::Job *job, const char *what)
{
    if (!job) {
        qWarning("Key store %s timed out", what);
        return false;
    }
    if (job->error() == QKeychain::NoError)
        return true;
    if (job->error() != QKeychain::EntryNotFound)
        qWarning("Key store %s failed: %s", what, qPrintable(job->errorString()));
    return false;
}


}  // namespace

KeychainSecrets::KeychainSecrets(QString service, int timeLimitMs)
    : service_(std::move(service)), timeLimitMs_(timeLimitMs)
{
}

void KeychainSecrets::read(const QString &key, ReadHandler handler)
{
    auto *job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(key);
    run(job, [this, handler = std::move(handler)](const QKeychain::Job *finished) {
        std::optional<QString> secret;
        // The text is copied out now because the job deletes itself after finishing, before the
        // queued delivery can be relied on to run.
        if (succeeded(finished, "read"))
            secret = static_cast<const QKeychain::ReadPasswordJob *>(finished)->textData();
        deliverLater([handler, secret] {
            if (handler)
                handler(secret);
        });
    });
}

void KeychainSecrets::write(const QString &key, const QString &secret, DoneHandler handler)
{
    auto *job = new QKeychain::WritePasswordJob(service_);
    job->setKey(key);
    job->setTextData(secret);
    run(job, [this, handler = std::move(handler)](const QKeychain::Job *finished) {
        report(handler, succeeded(finished, "write"));
    });
}

void KeychainSecrets::remove(const QString &key, DoneHandler handler)
{
    auto *job = new QKeychain::DeletePasswordJob(service_);
    job->setKey(key);
    run(job, [this, handler = std::move(handler)](const QKeychain::Job *finished) {
        report(handler, succeeded(finished, "removal"));
    });
}

void KeychainSecrets::report(const DoneHandler &handler, bool ok)
{
    deliverLater([handler, ok] {
        if (handler)
            handler(ok);
    });
}

void KeychainSecrets::deliverLater(std::function<void()> delivery)
{
    // Never from inside read(), write() or remove(), whenever the job settles.
    QMetaObject::invokeMethod(&context_, std::move(delivery), Qt::QueuedConnection);
}

void KeychainSecrets::run(QKeychain::Job *job, std::function<void(const QKeychain::Job *)> settle)
{
    // A job that never finishes is left to QtKeychain (deleting it mid-call is
    // unsafe); the time limit only settles the request.
    job->setAutoDelete(true);
    // Both callbacks share this one function, and whichever runs first empties it. With a limit of
    // 5000 ms, a job finishing at 6000 finds it null and does nothing.
    auto once = std::make_shared<std::function<void(const QKeychain::Job *)>>(std::move(settle));
    // A guarded pointer, since the timer may already be deleted when a late job finishes.
    QPointer<QTimer> limit = new QTimer(&context_);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, &context_, [once, limit] {
        limit->deleteLater();
        if (auto pending = std::exchange(*once, nullptr))
            pending(nullptr);
    });
    // Using context_ as receiver cuts the connection when this object dies, so `settle` cannot run
    // with a dangling `this`.
    QObject::connect(job, &QKeychain::Job::finished, &context_, [once, limit](QKeychain::Job *done) {
        if (limit)
            limit->deleteLater();
        if (auto pending = std::exchange(*once, nullptr))
            pending(done);
    });
    limit->start(timeLimitMs_);
    job->start();
}

}  // namespace terminal::platform
