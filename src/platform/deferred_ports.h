#pragma once

#include "platform/http_client.h"
#include "platform/secrets.h"
#include "platform/sound_player.h"

#include <functional>
#include <vector>

namespace terminal::platform {

// A port whose adapter comes later: calls made before attach() are kept in
// order and handed on when it comes, later ones go straight through. Lets the
// application show its first frame before loading the libraries behind sound,
// the key store and the network.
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

}  // namespace terminal::platform
