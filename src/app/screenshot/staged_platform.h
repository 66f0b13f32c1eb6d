#pragma once

#include "platform/device.h"
#include "platform/http_client.h"
#include "platform/manual_clock.h"
#include "platform/memory_journal.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/random_source.h"
#include "platform/records.h"
#include "platform/secrets.h"
#include "platform/sound_player.h"
#include "platform/text_socket.h"

#include <QHash>
#include <QList>

#include <deque>
#include <functional>

namespace terminal::app {

// Answers requests by verb from canned replies, when told to deliver.
class StagedHttp : public platform::HttpClient {
public:
    void post(const QUrl &url, const QByteArray &formBody, Handler handler) override;
    void setReply(const QString &verb, const QByteArray &body) { replies_[verb] = body; }
    // Told of each request as it goes out, by verb (a bench times the posts).
    std::function<void(const QString &verb)> onPost;
    // Delivers every request waiting for a canned reply; the rest stay open.
    void deliver();

private:
    struct Pending {
        QString verb;
        Handler handler;
    };
    QHash<QString, QByteArray> replies_;
    std::deque<Pending> pending_;
};

class SilentSound : public platform::SoundPlayer {
public:
    void play(platform::SoundCue, int) override {}
    void stopAll() override {}
};

class MemoryRecords : public platform::Records {
public:
    QString value(const QString &record, const QString &key) const override { return data_.value(record + u'/' + key); }
    void setValue(const QString &record, const QString &key, const QString &value) override
    {
        data_.insert(record + u'/' + key, value);
    }
    void flush(const QString &) override {}

private:
    QHash<QString, QString> data_;
};

class NoSecrets : public platform::Secrets {
public:
    void read(const QString &, ReadHandler handler) override { handler(std::nullopt); }
    void write(const QString &, const QString &, DoneHandler handler) override { if (handler) handler(false); }
    void remove(const QString &, DoneHandler handler) override { if (handler) handler(false); }
};

class StillDevice : public platform::Device {
public:
    void openInBrowser(const QUrl &) override {}
    void quit() override {}
    void keepAwake() override {}
};

// Takes every job and keeps its receipt, so a state can show what it
// printed; hands the job on to `through` when set (the print probe).
class StagedPrinter : public platform::Printer {
public:
    void print(const platform::Receipt &receipt, Done done) override
    {
        receipts.append(receipt);
        if (through)
            through->print(receipt, std::move(done));
        else if (done)
            done(true);
    }
    QList<platform::Receipt> receipts;
    platform::Printer *through = nullptr;
};

// Repeats a fixed sequence, so a staged screen looks the same on every run.
class FixedRandom : public platform::RandomSource {
public:
    double unit() override { return 0.4231; }
    int below(int bound) override { return bound > 0 ? int(next_++ * 7 % bound) : 0; }

private:
    unsigned next_ = 3;
};

// The Triple game server's end of the socket: the staging says what it sends.
class StagedSocket : public platform::TextSocket {
public:
    explicit StagedSocket(StagedSocket **handle) : handle_(handle) { *handle_ = this; }
    ~StagedSocket() override
    {
        if (*handle_ == this)
            *handle_ = nullptr;
    }
    void connectTo(const QString &, quint16) override {}
    void send(const QByteArray &) override {}
    void close() override { closed_ = true; }

    void accept() { if (!closed_ && onConnected) onConnected(); }
    void deliver(const QByteArray &message) { if (!closed_ && onMessage) onMessage(message); }
    void drop() { if (!closed_ && onClosed) onClosed(); }

private:
    StagedSocket **handle_;
    bool closed_ = false;
};

// The terminal's ports for rendering screens in a chosen state, headless.
struct StagedPlatform {
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 22), QTime(13, 3, 20))};
    StagedHttp http;
    SilentSound sound;
    MemoryRecords records;
    NoSecrets secrets;
    StillDevice device;
    FixedRandom random;
    platform::MemoryJournal journal;
    StagedPrinter printer;
    StagedSocket *socket = nullptr;  // the last one the terminal opened, while it lives

    platform::Platform ports();
};

}  // namespace terminal::app
