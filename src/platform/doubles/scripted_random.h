#pragma once

#include "platform/random_source.h"

#include <deque>

namespace terminal::platform {

// Values handed out in order; past the script, a fixed fallback.
class ScriptedRandom : public RandomSource {
public:
    double unit() override
    {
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
        return bound > 0 ? v % bound : 0;
    }

    std::deque<double> units;
    std::deque<int> picks;
};

}  // namespace terminal::platform
