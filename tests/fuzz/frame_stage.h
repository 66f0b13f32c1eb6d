#pragma once

#include <QByteArray>

#include <memory>

namespace terminal::fuzz {

// What the socket does with each frame after the zero-byte framer: the Triple
// message reader, then the draw feed of a screen that has joined a draw with
// its `init` answered. One stage per input, so a failure reproduces from the
// input alone.
class FrameStage {
public:
    FrameStage();
    ~FrameStage();

    // Reads the frame, checks what the reader promises of a message it
    // accepts, and hands it to the feed: a frame it rejects asks nothing of
    // the screen (no balance, no board step, no timer).
    void readFrame(const QByteArray &frame);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace terminal::fuzz
