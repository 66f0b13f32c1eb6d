#pragma once

#include "platform/random_source.h"

namespace terminal::platform {

// Repeats a fixed sequence, so a staged screen looks the same on every run
// and its picks still differ from one another.
class FixedSequenceRandom : public RandomSource {
public:
    double unit() override { return 0.4231; }
    int below(int bound) override { return bound > 0 ? int(next_++ * 7 % bound) : 0; }

private:
    unsigned next_ = 3;
};

}  // namespace terminal::platform
