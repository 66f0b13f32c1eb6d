/*
 * Draws random numbers from a QRandomGenerator it borrows and does not delete, so the generator
 * must outlive it.
 */
#pragma once

#include "platform/random_source.h"

#include <QRandomGenerator>

namespace terminal::platform {

class QtRandomSource : public RandomSource {
public:
    explicit QtRandomSource(QRandomGenerator *generator = QRandomGenerator::global())
        : generator_(generator)
    {
    }

    double unit() override;
    int below(int bound) override;

private:
    QRandomGenerator *generator_;
};

}  // namespace terminal::platform
