// The zero-byte framer fed in chunks of fuzz-chosen sizes. Input: two bytes
// of cap, one byte seeding the chunk sizes, then the stream. Whatever the
// chunking, the frames are those of splitting the whole stream on zero
// bytes, up to the first one past the cap, after which nothing comes.
// Each frame then goes through the Triple message reader to a draw feed
// (frame_stage.h).

#include "frame_stage.h"
#include "fuzz_support.h"

#include "platform/zero_framer.h"

#include <QList>

using terminal::platform::ZeroFramer;

namespace {

struct Expected {
    QList<QByteArray> frames;
    bool overflow = false;
};

Expected splitWhole(const QByteArray &stream, qsizetype cap)
{
    Expected e;
    const QList<QByteArray> parts = stream.split('\0');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool terminated = i + 1 < parts.size();
        if (parts[i].size() > cap) {
            e.overflow = true;
            return e;
        }
        if (terminated && !parts[i].isEmpty())
            e.frames.append(parts[i]);
    }
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const qsizetype cap = 1 + ((data[0] << 8 | data[1]) % 2048);
    quint32 chunkSeed = data[2] * 2654435761u + 1;
    const QByteArray stream = terminal::fuzz::bytes(data + 3, size - 3);

    ZeroFramer framer(cap);
    terminal::fuzz::FrameStage stage;
    QList<QByteArray> frames;
    for (qsizetype at = 0; at < stream.size();) {
        chunkSeed = chunkSeed * 1103515245u + 12345u;
        const qsizetype chunk = 1 + qsizetype((chunkSeed >> 16) % 64);
        for (const QByteArray &frame : framer.feed(stream.mid(at, chunk))) {
            FUZZ_CHECK(!frame.isEmpty() && frame.size() <= cap && !frame.contains('\0'));
            frames.append(frame);
            stage.readFrame(frame);
        }
        at += chunk;
    }
    const Expected expected = splitWhole(stream, cap);
    FUZZ_CHECK(framer.overflowed() == expected.overflow);
    FUZZ_CHECK(frames == expected.frames);
    // Once overflowed, the stream stays refused.
    if (framer.overflowed())
        FUZZ_CHECK(framer.feed(QByteArray("{}\0", 3)).isEmpty());
    return 0;
}
