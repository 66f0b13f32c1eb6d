#pragma once

#include <functional>
#include <memory>

namespace terminal::platform {
class Clock;
class Timer;
}  // namespace terminal::platform

namespace terminal::display {

// Steps through a range of looks on a timer of the platform clock, once or
// looping, handing each look to `show`.
class LookAnimation {
public:
    using Show = std::function<void(int look)>;

    LookAnimation();
    ~LookAnimation();

    // Plays first..last (inclusive, either direction), one look every
    // `frameMs`; `first` is shown already, the next comes after one frame.
    void play(platform::Clock &clock, int first, int last, int frameMs, bool loop, Show show);
    void stop();
    bool isPlaying() const;

private:
    std::unique_ptr<platform::Timer> timer_;
};

}  // namespace terminal::display
