#pragma once

// Shared by every fuzz target: the target's entry point, a QApplication that
// outlives the inputs, and a check that stops the run where the fuzzer sees it.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace terminal::fuzz {

// A QApplication on the offscreen platform, made on the first call.
void ensureApplication();

// Reports a broken invariant and aborts, so the fuzzer keeps the input.
[[noreturn]] void fail(const char *what, const char *file, int line);

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A simulated one-shot timer of a draw-cycle target: when it next fires.
inline constexpr qint64 kNever = std::numeric_limits<qint64>::max();
struct SimTimer {
    qint64 due = kNever;
    bool running() const { return due != kNever; }
    void stop() { due = kNever; }
};

// The time of a draw-cycle target: as it passes, every timer that falls due
// fires in time order and the world is checked after each.
class SimulatedTime {
public:
    virtual ~SimulatedTime() = default;
    qint64 now() const { return now_; }

    void advance(qint64 ms)
    {
        const qint64 until = now_ + ms;
        while (!halted()) {
            SimTimer *next = nextTimer();
            if (!next || next->due > until)
                break;
            now_ = next->due;
            fire(*next);
            check();
        }
        now_ = until;
    }
    // To the next thing that happens, whatever it is.
    void advanceToNext()
    {
        if (SimTimer *next = nextTimer())
            advance(next->due - now_);
    }

protected:
    virtual bool halted() const = 0;
    virtual SimTimer *nextTimer() = 0;
    virtual void fire(SimTimer &timer) = 0;
    virtual void check() = 0;

    qint64 now_ = 0;
};

}  // namespace terminal::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::terminal::fuzz::fail(#condition, __FILE__, __LINE__))
