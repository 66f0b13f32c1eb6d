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

}  // namespace terminal::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::terminal::fuzz::fail(#condition, __FILE__, __LINE__))
