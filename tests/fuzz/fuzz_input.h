#pragma once

// Reads a fuzz input as a stream of small decisions: each call takes the
// next byte (0 once the input is used up), so every input decodes to one
// sequence of steps and a short input is a short sequence.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace terminal::fuzz {

class FuzzInput {
public:
    FuzzInput(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    bool done() const { return at_ >= size_; }
    uint8_t byte() { return done() ? 0 : data_[at_++]; }
    // One of `n` choices.
    int pick(int n) { return n <= 1 ? 0 : byte() % n; }
    bool bit() { return byte() & 1; }
    // A signed offset from -128 to 127.
    int offset() { return int(int8_t(byte())); }
    // The next `length` bytes (fewer at the end) as they are.
    QByteArray take(size_t length)
    {
        const size_t n = length < size_ - at_ ? length : size_ - at_;
        QByteArray part(reinterpret_cast<const char *>(data_ + at_), qsizetype(n));
        at_ += n;
        return part;
    }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace terminal::fuzz
