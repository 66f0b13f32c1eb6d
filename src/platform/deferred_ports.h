#pragma once

#include "platform/http_client.h"
#include "platform/journal.h"
#include "platform/printer.h"
#include "platform/secrets.h"
#include "platform/sound_player.h"

#include <functional>
#include <vector>

namespace terminal::platform {

// A port whose adapter comes later: calls made before attach() are kept in
// order and handed on when it comes, later ones go straight through. Lets the
// application show its first frame before loading the libraries behind sound,
// the key store, the network and printing.
template <class Port>
class Deferred : public Port {
public:
    // `adapter` must outlive this port.
    void attach(Port &adapter)
    {
        adapter_ = &adapter;
        for (auto &call : std::exchange(pending_, {}))
            call(adapter);
    }
    bool isAttached() const { return adapter_ != nullptr; }

protected:
    void forward(std::function<void(Port &)> call)
    {
        if (adapter_)
            call(*adapter_);
        else
            pending_.push_back(std::move(call));
    }

private:
    Port *adapter_ = nullptr;
    std::vector<std::function<void(Port &)>> pending_;
};

class DeferredSoundPlayer : public Deferred<SoundPlayer> {
public:
    void play(SoundCue cue, int loops = 1) override
    {
        forward([cue, loops](SoundPlayer &sound) { sound.play(cue, loops); });
    }
    void stopAll() override
    {
        forward([](SoundPlayer &sound) { sound.stopAll(); });
    }
};

class DeferredSecrets : public Deferred<Secrets> {
public:
    void read(const QString &key, ReadHandler handler) override
    {
        forward([key, handler = std::move(handler)](Secrets &secrets) { secrets.read(key, handler); });
    }
    void write(const QString &key, const QString &secret, DoneHandler handler = {}) override
    {
        forward([key, secret, handler = std::move(handler)](Secrets &secrets) { secrets.write(key, secret, handler); });
    }
    void remove(const QString &key, DoneHandler handler = {}) override
    {
        forward([key, handler = std::move(handler)](Secrets &secrets) { secrets.remove(key, handler); });
    }
};

class DeferredHttpClient : public Deferred<HttpClient> {
public:
    void post(const QUrl &url, const QByteArray &formBody, Handler handler) override
    {
        forward([url, formBody, handler = std::move(handler)](HttpClient &http) { http.post(url, formBody, handler); });
    }
};

class DeferredPrinter : public Deferred<Printer> {
public:
    void print(const Receipt &receipt, Done done) override
    {
        forward([receipt, done = std::move(done)](Printer &printer) { printer.print(receipt, done); });
    }
};

// The journal answers at once, so a call made before attach() cannot wait in
// line: it has `load` bring the adapter there and then, and only when none
// comes of it is a row refused (nothing is sent) or a question answered empty.
class DeferredJournal : public Journal {
public:
    // `load` is expected to attach() an adapter.
    explicit DeferredJournal(std::function<void()> load) : load_(std::move(load)) {}

    // `adapter` must outlive this port.
    void attach(Journal &adapter) { adapter_ = &adapter; }
    bool isAttached() const { return adapter_ != nullptr; }

    bool append(const JournalEntry &entry, QString *why) override
    {
        if (Journal *journal = adapter())
            return journal->append(entry, why);
        if (why)
            *why = QStringLiteral("the journal cannot be loaded");
        return false;
    }
    std::vector<JournalEntry> unsettled(const QString &game) override
    {
        Journal *journal = adapter();
        return journal ? journal->unsettled(game) : std::vector<JournalEntry>{};
    }
    QSet<QString> soldTickets(const QString &game) override
    {
        Journal *journal = adapter();
        return journal ? journal->soldTickets(game) : QSet<QString>{};
    }

private:
    Journal *adapter()
    {
        if (!adapter_ && load_)
            load_();
        return adapter_;
    }

    std::function<void()> load_;
    Journal *adapter_ = nullptr;
};

}  // namespace terminal::platform
