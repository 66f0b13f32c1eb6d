#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace terminal::bench {

// Order statistics of a set of per-frame samples.
struct Summary {
    double median = 0;
    double p90 = 0;
    double p99 = 0;
    double max = 0;
};

// Nearest-rank percentiles.
inline Summary summarise(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    const auto rank = [&](double p) {
        const size_t index = size_t(std::ceil(p * double(samples.size()))) - 1;
        return samples[std::min(index, samples.size() - 1)];
    };
    return {rank(0.5), rank(0.9), rank(0.99), samples.back()};
}

// How many samples exceed `limit`.
inline long countOver(const std::vector<double> &samples, double limit)
{
    return long(std::count_if(samples.begin(), samples.end(), [limit](double s) { return s > limit; }));
}

}  // namespace terminal::bench
