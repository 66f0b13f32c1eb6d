/*
 * Pins how timers made by a ManualClock behave when a single advance() passes several of their due
 * times. Ticks come in order of time, and inside a handler elapsedMs() reads the tick's own
 * moment, not the end of the advance. A handler may stop or restart its own timer, and the rest of
 * the same advance must respect that. Tests of timed code rest on these rules.
 */
#include "platform/doubles/manual_clock.h"

#include <gtest/gtest.h>

using terminal::platform::ManualClock;

TEST(ManualClock, RepeatCountFiresTicksThenCompletesOnce)
{
    ManualClock clock;
    auto timer = clock.createTimer();
    QList<qint64> tickTimes;
    int completions = 0;
    timer->onTick([&] { tickTimes.append(clock.elapsedMs()); });
    // The last tick is already counted when completion runs, so ticks() reads 3 here.
    timer->onComplete([&] { ++completions; EXPECT_EQ(timer->ticks(), 3); });
    timer->start(1000, 3);

    // One millisecond short of the third tick.
    clock.advance(2999);
    EXPECT_EQ(tickTimes, (QList<qint64>{1000, 2000}));
    EXPECT_EQ(completions, 0);
    clock.advance(5000);
    EXPECT_EQ(tickTimes, (QList<qint64>{1000, 2000, 3000}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(timer->isRunning());
}

TEST(ManualClock, TimersFireInTimeOrderAcrossOneAdvance)
{
    ManualClock clock;
    auto slow = clock.createTimer();
    auto fast = clock.createTimer();
    QStringList order;
    slow->onTick([&] { order << QStringLiteral("slow@%1").arg(clock.elapsedMs()); });
    fast->onTick([&] { order << QStringLiteral("fast@%1").arg(clock.elapsedMs()); });
    slow->start(250, 2);
    fast->start(100, 0);
    clock.advance(500);
    // Both timers are due at 500; slow, created and started first, goes first. The count of 0 lets
    // fast repeat without a limit.
    EXPECT_EQ(order, (QStringList{"fast@100", "fast@200", "slow@250", "fast@300", "fast@400",
                                  "slow@500", "fast@500"}));
}

TEST(ManualClock, RestartFromCompletionHandlerStartsAFreshCount)
{
    ManualClock clock;
    auto timer = clock.createTimer();
    int completions = 0;
    timer->onComplete([&] {
        // Only the first completion restarts, so the second run of 2 ticks ends at 3000 ms and
        // leaves the timer stopped.
        if (++completions == 1)
            timer->start(1000, 2);
    });
    timer->start(1000, 1);
    clock.advance(1000);
    EXPECT_TRUE(timer->isRunning());
    EXPECT_EQ(timer->ticks(), 0);
    clock.advance(2000);
    EXPECT_EQ(completions, 2);
}

TEST(ManualClock, StopInsideTickSuppressesCompletionAndFurtherTicks)
{
    ManualClock clock;
    auto timer = clock.createTimer();
    int ticks = 0, completions = 0;
    timer->onTick([&] { if (++ticks == 2) timer->stop(); });
    timer->onComplete([&] { ++completions; });
    timer->start(33, 5);
    clock.advance(10000);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(completions, 0);
}

TEST(ManualClock, DestroyedTimerNeverFires)
{
    ManualClock clock;
    int ticks = 0;
    {
        auto timer = clock.createTimer();
        timer->onTick([&] { ++ticks; });
        timer->start(10);
    }
    // The timer was destroyed while running, and must have left the clock's list with it.
    clock.advance(100);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(clock.runningTimers(), 0);
}
