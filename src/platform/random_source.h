#pragma once

namespace terminal::platform {

// Uniform random numbers, behind an interface so tests can fix them.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number at least 0 and below 1.
    virtual double unit() = 0;
    // A whole number at least 0 and below `bound`.
    virtual int below(int bound) = 0;
};

}  // namespace terminal::platform
