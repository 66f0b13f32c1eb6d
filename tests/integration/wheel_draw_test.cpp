#include "live_terminal.h"

#include "platform/display/element.h"
#include "game/win_cues.h"
#include "platform/sound_cue.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/joker/joker_game.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"

#include <cmath>

namespace terminal::integration {
namespace {

using display::PointerEvent;
using shell::ScreenId;
using platform::SoundCue;

// One draw of a wheel game, played from the lobby: the stakes laid with the
// coin 10, the result the stand-in is told to draw, and what the draw pays.
struct DrawCase {
    const char *name;
    // A function, called when the test runs, so filling the table does not touch the game's own
    // data.
    const wheel::WheelGame &(*game)();
    standin::Game standinGame;
    const char *icon;
    const char *coin;
    PointerEvent coinGesture;
    // A repeated name lays a second coin: fortune2_bet7 appears twice and is booked as 20.
    QStringList stakePresses;    // one coin each
    QList<int> ticketStakes;     // the ticket as the stand-in books it
    int result;                  // the stand-in's number for it
    // Equal to `result` in Fortune, but not in Joker, where result 22 stops the wheel at position
    // 4.
    int position;                // where the wheel stops
    int multiplier;
    int spinFrames;
    // Fortune: 10 x 9 x 3 = 270. Joker: 10 x 11 x 3 = 330. Stakes on other positions add nothing.
    qint64 win;                  // stake on the result x payout x multiplier
};

const DrawCase kDraws[] = {
    {"Fortune", wheel::fortune::fortuneGame, standin::Game::Fortune, "Tavrel_Zindo2", "fortune_coin_10", PointerEvent::Tap,
     {"fortune2_bet3", "fortune2_bet7", "fortune2_bet7"}, {0, 0, 0, 10, 0, 0, 0, 20, 0, 0},
     3, 3, 3, 267, 10 * 9 * 3},
    {"Joker", wheel::joker::jokerGame, standin::Game::Joker, "Tavrel_Mirabo2", "jokerCoin_10", PointerEvent::Press,
     {"spades_queen", "hearts_king"}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0},
     22, 4, 3, 237, 10 * 11 * 3},
};

void PrintTo(const DrawCase &draw, std::ostream *os) { *os << draw.name; }

// Degrees between two wheel angles: 180 and -180 are one place.
double angleBetween(double a, double b)
{
    // The remainder lies between -180 and 180, so 359 and 1 are 2 degrees apart, not 358.
    return std::abs(std::remainder(a - b, 360.0));
}

class WheelDraw : public LiveTerminalTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    const wheel::WheelGame &game() const { return GetParam().game(); }
    QString balanceShown() { return el(game().names.balance).text(); }
    QString booksBalanceText() { return booksBalance(kPlayer.uid).toFixed2(); }
    int remaining() { return game().state(terminal()).countdown.remaining(); }
    // The number of the draw now running, as the stand-in counts it.
    QString booksDrawNumber()
    {
        // drawAt() gives the draw for the books' present time and numberInDay() turns it into the
        // number shown on screen. It is read afresh on each call, so the answer changes once the
        // clock passes a draw's end.
        const standin::DrawCycle &cycle = standin().books().cycle(GetParam().standinGame);
        return QString::number(cycle.numberInDay(cycle.drawAt(standin().books().now())));
    }

    void press(const QString &name, PointerEvent gesture)
    {
        display::Element &element = el(name);
        const bool taken = gesture == PointerEvent::Tap ? element.tap() : element.press();
        ASSERT_TRUE(taken) << name.toStdString();
        // A press is finished with a release before the next one, which may be on the same
        // element; a tap needs none.
        if (gesture == PointerEvent::Press)
            element.release();
    }
};

TEST_P(WheelDraw, WinningTicketEndToEnd)
{
    const DrawCase &draw = GetParam();
    openLoginForm();
    submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));

    ASSERT_TRUE(el(QString::fromLatin1(draw.icon)).press());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(terminal().isCurrent(game().screen)) << el(QStringLiteral("error_txt")).text().toStdString();
    EXPECT_EQ(client().http.count(QStringLiteral("start")), 1);
    EXPECT_EQ(remaining(), 120 - standin().elapsed(draw.standinGame));
    EXPECT_EQ(balanceShown(), booksBalanceText());
    EXPECT_EQ(el(game().names.drawNumber).text(), booksDrawNumber());

    // The coin comes first, as each stake press lays the coin chosen at that moment.
    press(QString::fromLatin1(draw.coin), draw.coinGesture);
    for (const QString &position : draw.stakePresses)
        press(position, PointerEvent::Press);
    ASSERT_TRUE(el(game().names.buy).tap());
    ASSERT_TRUE(settle());
    EXPECT_EQ(client().http.count(QStringLiteral("bet")), 1);
    // The agent starts with 5000 and each press costs 10: 4970 after Fortune's three presses, 4980
    // after Joker's two.
    const net::Money bought = net::Money::points(5000 - 10 * draw.stakePresses.size());
    EXPECT_EQ(balanceShown(), bought.toFixed2());
    EXPECT_EQ(balanceShown(), booksBalanceText());
    const standin::Agent &agent = *standin().books().agent(kPlayer.uid);
    const auto tickets = standin().books().tickets(agent, draw.standinGame, kTestDay, kTestDay);
    ASSERT_EQ(tickets.size(), 1);
    EXPECT_EQ(tickets.front()->stakes, draw.ticketStakes);
    EXPECT_EQ(el(game().names.message).text(), game().acceptedMessage + QString::number(tickets.front()->id));

    ASSERT_EQ(standin().chooseNextResult(draw.standinGame, draw.result, draw.multiplier), QString());
    // Through the end of the draw: `time` at 30 s, `win` from 5 s until the result is decided.
    ASSERT_TRUE(advance(qint64(remaining()) * 1000));
    EXPECT_EQ(client().http.count(QStringLiteral("time")), 1);
    EXPECT_GE(client().http.count(QStringLiteral("win")), 2) << "the first `win` comes before the result";
    ASSERT_TRUE(client().sound.playedCue(game().wheelCue)) << "the spin did not start";

    int frames = 0;
    // One frame at a time, so that the length of the spin can be counted exactly; the frame on
    // which the stop cue plays is included. The limit of 1000 ends the loop if the wheel does not
    // stop, and the frame count below then fails.
    while (!client().sound.playedCue(SoundCue::WheelStop) && frames < 1000) {
        ASSERT_TRUE(advance(platform::Clock::kFrameIntervalMs));
        ++frames;
    }
    EXPECT_EQ(frames, draw.spinFrames);
    // The angles are compared modulo a full turn, with a tolerance for floating-point rounding.
    EXPECT_LT(angleBetween(el(game().names.wheel).turn(), game().endAngles.at(draw.position)), 1e-9)
        << el(game().names.wheel).turn();
    EXPECT_EQ(el(game().names.centreText).text(), game().codes.at(draw.position));
    EXPECT_EQ(el(game().names.totalWin).text(), game().winPrefix + QString::number(draw.win));
    // The cue is looked up by multiplier and dereferenced, so a new row needs a multiplier that
    // has a bonus cue.
    EXPECT_TRUE(client().sound.playedCue(*game::bonusWinCue(draw.multiplier)));
    EXPECT_EQ(standin().books().winOf(*tickets.front()), draw.win);
    // The books' clock is past the draw's end by now, so both sides show the number of the draw
    // that follows.
    EXPECT_EQ(el(game().names.drawNumber).text(), booksDrawNumber());
    // Wheel wins wait for a claim: the balance stays the one after buying.
    EXPECT_EQ(balanceShown(), bought.toFixed2());
    EXPECT_EQ(balanceShown(), booksBalanceText());

    ASSERT_TRUE(el(game().names.close).tap());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    // The lobby writes the balance without fixed decimals, unlike the game screen.
    EXPECT_EQ(el(QStringLiteral("balance_txt")).text(), booksBalance(kPlayer.uid).toPlainString());
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothGames, WheelDraw, ::testing::ValuesIn(kDraws),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::integration
