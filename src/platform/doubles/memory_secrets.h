#pragma once

#include "platform/secrets.h"

#include <QHash>

#include <deque>
#include <functional>
#include <optional>

namespace terminal::platform {

// A key store in memory. Answers at once by default; `hold` keeps reads until
// releaseReads(); with `available` off it fails every call, as a machine
// without a key store does.
class MemorySecrets : public Secrets {
public:
    void read(const QString &key, ReadHandler handler) override
    {
        if (hold) {
            heldReads.push_back([this, key, handler] { handler(available ? lookup(key) : std::nullopt); });
            return;
        }
        handler(available ? lookup(key) : std::nullopt);
    }
    void write(const QString &key, const QString &secret, DoneHandler handler = {}) override
    {
        if (available)
            store.insert(key, secret);
        if (handler)
            handler(available);
    }
    void remove(const QString &key, DoneHandler handler = {}) override
    {
        if (available)
            store.remove(key);
        if (handler)
            handler(available);
    }
    void releaseReads()
    {
        auto reads = std::move(heldReads);
        heldReads.clear();
        for (auto &r : reads)
            r();
    }

    QHash<QString, QString> store;
    bool available = true;
    bool hold = false;
    std::deque<std::function<void()>> heldReads;

private:
    std::optional<QString> lookup(const QString &key) const
    {
        if (!store.contains(key))
            return std::nullopt;
        return store.value(key);
    }
};

}  // namespace terminal::platform
