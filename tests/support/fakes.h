/*
 * In-memory doubles for the sound, random, records, secrets and device interfaces. Their state is
 * public: a test fills the containers and flags beforehand and reads them afterwards, with no
 * further setup calls. Calls finish at once, except that FakeSecrets can queue its reads until
 * releaseReads() runs them.
 */
#pragma once

#include "platform/device.h"
#include "platform/random_source.h"
#include "platform/records.h"
#include "platform/secrets.h"
#include "platform/sound_player.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace terminal::testing {

// A log of cues, so a test can say "the coin cue played, the clear cue did not".
class FakeSound : public platform::SoundPlayer {
public:
    void play(platform::SoundCue cue, int loops = 1) override
    {
        played.push_back(cue);
        lastLoops = loops;
    }
    void stopAll() override { ++stops; }

    int count(platform::SoundCue cue) const { return int(std::count(played.begin(), played.end(), cue)); }
    bool playedCue(platform::SoundCue cue) const { return count(cue) > 0; }
    // lastLoops is left alone, so after a clear it still tells of the cue played before it.
    void clear() { played.clear(); stops = 0; }

    // A std::vector: Qt's list of a plain enum compares two empty lists with
    // a null pointer given to memcmp, which the sanitizer rejects.
    std::vector<platform::SoundCue> played;
    int lastLoops = 0;
    int stops = 0;
};

// Values handed out in order; past the script, a fixed fallback.
class FakeRandom : public platform::RandomSource {
public:
    double unit() override
    {
        // An empty script is not an error: code under test may draw more values than the test
        // cares about.
        if (units.empty())
            return 0.5;
        const double v = units.front();
        units.pop_front();
        return v;
    }
    int below(int bound) override
    {
        if (picks.empty())
            return 0;
        const int v = picks.front();
        picks.pop_front();
        // Reduces the scripted pick to the caller's range, so 12 with a bound of 10 gives 2. A
        // bound of zero or less gives 0 and avoids dividing by zero, but the pick is still used
        // up.
        return bound > 0 ? v % bound : 0;
    }

    std::deque<double> units;
    std::deque<int> picks;
};

class MemoryRecords : public platform::Records {
public:
    QString value(const QString &record, const QString &key) const override
    {
        // Record and key form one hash key, so a test can seed or check data["record/key"]
        // directly. A missing entry reads as a null string.
        return data.value(record + u'/' + key);
    }
    void setValue(const QString &record, const QString &key, const QString &value) override
    {
        data.insert(record + u'/' + key, value);
    }
    // Only logs the name: values are readable from setValue() on, and the log shows whether the
    // client asked for them to be stored.
    void flush(const QString &record) override { flushed.append(record); }

    QHash<QString, QString> data;
    QStringList flushed;
};

// Answers at once by default; `hold` keeps reads until the test releases them.
class FakeSecrets : public platform::Secrets {
public:
    void read(const QString &key, ReadHandler handler) override
    {
        if (hold) {
            // Key and handler are captured by value because the call's own arguments are gone by
            // release time. Availability and the stored secret are looked up on release, so a test
            // can change either while the read waits.
            heldReads.push_back([this, key, handler] { handler(available ? lookup(key) : std::nullopt); });
            return;
        }
        handler(available ? lookup(key) : std::nullopt);
    }
    void write(const QString &key, const QString &secret, DoneHandler handler = {}) override
    {
        // While unavailable, the secret is dropped and the handler hears false. `hold` has no
        // effect here: writes and removals answer before they return.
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
        // The queue is emptied before any handler runs, since a handler may call read() again.
        // With `hold` still set, that new read lands in heldReads and waits for the next release
        // instead of changing the deque being walked.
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
    // Keeps a stored empty secret apart from a missing one, which value() alone would not.
    std::optional<QString> lookup(const QString &key) const
    {
        if (!store.contains(key))
            return std::nullopt;
        return store.value(key);
    }
};

class FakeDevice : public platform::Device {
public:
    void openInBrowser(const QUrl &url) override { opened.append(url); }
    void quit() override { ++quits; }
    void keepAwake() override { awake = true; }

    QList<QUrl> opened;
    int quits = 0;
    bool awake = false;
};

}  // namespace terminal::testing
