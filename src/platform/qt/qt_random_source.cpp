#include "platform/qt/qt_random_source.h"

namespace terminal::platform {

double QtRandomSource::unit()
{
    return generator_->generateDouble();
}

int QtRandomSource::below(int bound)
{
    // bounded() requires a positive bound; an empty range has only 0 in it.
    return bound > 0 ? static_cast<int>(generator_->bounded(bound)) : 0;
}

}  // namespace terminal::platform
