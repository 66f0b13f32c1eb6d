/*
 * Runs QtClock timers on the real event loop. One test lets a repeat count of three run out, the
 * other stops the timer from inside its own tick handler. Both wait on afterwards, so a surplus
 * callback would show up in the counts.
 */
#include "platform/qt/qt_clock.h"

#include <QTest>

#include <gtest/gtest.h>

using terminal::platform::QtClock;

TEST(QtClock, RepeatCountTicksThenCompletesOnceInRealTime)
{
    QtClock clock;
    auto timer = clock.createTimer();
    int ticks = 0;
    int completions = 0;
    timer->onTick([&] { ++ticks; });
    timer->onComplete([&] { ++completions; });

    timer->start(10, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return completions > 0; }, 2000));
    QTest::qWait(60);  // room for a tick or completion too many
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer->isRunning());
}

TEST(QtClock, StoppedTimerStaysQuiet)
{
    QtClock clock;
    auto timer = clock.createTimer();
    int ticks = 0;
    timer->onTick([&] {
        if (++ticks == 2)
            timer->stop();
    });
    timer->start(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
    QTest::qWait(60);
    EXPECT_EQ(ticks, 2);
}
