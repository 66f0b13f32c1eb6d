/*
 * Checks that coins and buttons turn to their off looks while bets are refused, and back when they
 * are accepted again. Each GameControls row names one game's elements; SetUp registers that game
 * with its board factory, enters it from a lobby and answers its start request. The tests then
 * close betting in two ways, by moving the clock or by leaving a bet unanswered, and expectLive()
 * compares every listed control with the state wanted.
 */
#include "wheel_test_support.h"

#include "wheel/fortune/fortune_board.h"
#include "wheel/joker/joker_board.h"

#include <gtest/gtest.h>

namespace terminal::wheel::testing {
namespace {

// What a closed board shows on each game: its coins and its four buttons.
struct GameControls {
    // The coin values are also the ends of the element names: prefix `fortune_coin_` and 50 give
    // `fortune_coin_50`. The buttons keep their order, because the ticket test taps the last one
    // to buy.
    const WheelGame *game;
    BoardFactory board;
    QString coinPrefix;
    QList<qint64> coins;
    QStringList buttons;  // double, clear, previous bet, buy
    QString position;     // a place to lay a stake
};

std::vector<GameControls> games()
{
    return {
        {&fortuneGame(), fortune::makeFortuneBoard, QStringLiteral("fortune_coin_"), {1, 2, 5, 10, 20, 50, 100, 500},
         {QStringLiteral("fortune2_double_bet"), QStringLiteral("clear2_btn"), QStringLiteral("fortune2_previous_btn"),
          QStringLiteral("buy2_btn")},
         QStringLiteral("fortune2_bet3")},
        {&jokerGame(), joker::makeJokerBoard, QStringLiteral("jokerCoin_"), {1, 2, 5, 10, 50, 100, 500, 1000},
         {QStringLiteral("joker2DoubleUp"), QStringLiteral("joker2Clear"), QStringLiteral("joker2Repeat"),
          QStringLiteral("joker2Buy_btn")},
         QStringLiteral("hearts_queen")},
    };
}

// The real boards on the real layouts: the controls show whether betting
// takes them, as the Triple buttons do.
class ClosedLook : public terminal::testing::TerminalFixture, public ::testing::WithParamInterface<GameControls> {
protected:
    // Both screens must be registered before the lobby is shown and the game entered. Entering
    // leaves a `start` request pending, and the reply gives the board its opening state.
    void SetUp() override
    {
        TerminalFixture::SetUp();
        terminal().registerScreen(shell::ScreenId::Lobby,
                                  [](shell::Terminal &t) { return std::make_unique<TestLobby>(t); });
        registerWheelGame(terminal(), game(), GetParam().board);
        session().balance.set(net::Money::points(500));
        terminal().switchTo(shell::ScreenId::Lobby);
        terminal().games().enter(game().screen);
        http.replyLastOf("start", json(startReply(game(), 0)));
    }
    const WheelGame &game() const { return *GetParam().game; }
    display::Element &named(const QString &name)
    {
        display::Element *found = findElement(root(), name);
        if (!found)
            ADD_FAILURE() << "no element " << name.toStdString();
        // ADD_FAILURE does not stop the test, so a reference must still be returned. This shared
        // spare element avoids a null dereference and lets the remaining checks report too.
        static display::Element missing(QStringLiteral("missing"));
        return found ? *found : missing;
    }
    display::Element &coin(qint64 value) { return named(GetParam().coinPrefix + QString::number(value)); }
    void runTo(int r)
    {
        // Advances by the difference in milliseconds: with 60 s left, runTo(10) moves the clock
        // 50000 ms. `r` must not exceed the time remaining, or the step would be negative.
        clock.advance(qint64(game().state(terminal()).countdown.remaining() - r) * 1000);
    }

    // Coins: 1 plain, 2 selected, 3 and 4 the same greyed; buttons: 1 off, 2 live.
    void expectLive(bool live, const char *when)
    {
        for (qint64 value : GetParam().coins) {
            // Being closed adds 2 and so keeps the selection visible: coin 50 goes from 2 to 4,
            // coin 10 from 1 to 3.
            const int look = (value == kSelected ? 2 : 1) + (live ? 0 : 2);
            EXPECT_EQ(coin(value).look(), look) << when << ", coin " << value;
        }
        for (const QString &button : GetParam().buttons)
            EXPECT_EQ(named(button).look(), live ? 2 : 1) << when << ", " << button.toStdString();
    }

    // Must be in every game's coin list, and a test must tap it before calling expectLive().
    static constexpr qint64 kSelected = 50;
};

TEST_P(ClosedLook, ControlsLookOffWhileBettingIsClosedAndLiveWhenItOpens)
{
    coin(kSelected).tap();
    expectLive(true, "betting open");

    runTo(10);
    expectLive(false, "10 s left");
    // The tap must not move the selection: coin 50 still has to show 4 and coin 10 still 3.
    coin(10).tap();
    expectLive(false, "a coin tapped while closed");

    runTo(5);
    // The `win` request is answered before the countdown ends, so the result is there for the
    // spin.
    http.replyLastOf("win", json(winReply(game(), 3)));
    runTo(0);
    clock.advance(13000);  // the spin and the restart delay: the next draw's betting opens
    expectLive(true, "the next draw open");
}

TEST_P(ClosedLook, ControlsLookOffWhileATicketIsInFlight)
{
    coin(kSelected).tap();
    named(GetParam().position).tap();
    // The bet stays unanswered until replyLastOf(), which holds the board in its in-flight state.
    // The clock is not moved in this test, so only the ticket can turn the controls off.
    named(GetParam().buttons.last()).tap();
    ASSERT_EQ(http.countOf("bet"), 1);
    expectLive(false, "ticket in flight");

    http.replyLastOf("bet", R"({"status":true,"unique_id":"T-1"})");
    expectLive(true, "ticket answered");
}

INSTANTIATE_TEST_SUITE_P(BothGames, ClosedLook, ::testing::ValuesIn(games()),
                         [](const ::testing::TestParamInfo<GameControls> &info) {
                             return info.param.game->layout.toStdString();
                         });

}  // namespace
}  // namespace terminal::wheel::testing
