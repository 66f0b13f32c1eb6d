#include "triple_leg.h"

#include "platform/clock.h"
#include "platform/display/element.h"

#include <algorithm>

namespace terminal::integration {

using triple::DrawFeed;

// The stand-in's clock moves in whole seconds, and its messages are read
// after each move: a client clock off the second would start every
// countdown late by the fraction, a lag that grows draw by draw. Every move
// of the clock is a whole number of seconds.
qint64 wholeSeconds(qint64 ms)
{
    // 1001 becomes 2000, while 1000 and 0 stay as they are.
    return (ms + 999) / 1000 * 1000;
}

qint64 TripleStake::winOn(int result, int multiplier) const
{
    // The three windows pay independently and add up. With the stake {7, 42, 307}, a result of 307
    // pays 90 for the digit and 4500 for the number but nothing for the ending, as 307 % 100 is 7;
    // 542 pays 180 and 518 pays 0.
    const qint64 win = (result % 10 == single ? kSingle * 9 : 0) + (result % 100 == ending ? kEnding * 90 : 0)
                       + (result == number ? kNumber * 900 : 0);
    return win * multiplier;
}

void TripleLeg::pointAtStandin()
{
    shell::Session &session = terminal_.session();
    session.gameSocketPort = standin_.socketPort();
    session.betPostPort = standin_.betPort();
}

void TripleLeg::pressIcon()
{
    display::Element *icon = terminal_.screen()->root().find(QStringLiteral("Tavrel_Hollin"));
    ASSERT_TRUE(icon && icon->press());
    ASSERT_TRUE(inGame());
}

void TripleLeg::awaitClock()
{
    // The wait also succeeds when the screen was left or the popup came up, so the caller still
    // has to check the phase.
    ASSERT_TRUE(waitUntil([this] { return !inGame() || networkErrorShown() || feed().clockReceived()
                                          || phase() == DrawFeed::Phase::BettingOpen; },
                          QStringLiteral("the game server's clock")));
}

bool TripleLeg::networkErrorShown() const
{
    return inGame() && phase() == DrawFeed::Phase::NetworkError
           && screen().root().at(QStringLiteral("network_error")).isVisible();
}

bool TripleLeg::winPopupShown() const
{
    return inGame() && screen().root().at(QStringLiteral("youWin_PopUp")).isVisible();
}

void TripleLeg::dismissNetworkError()
{
    ASSERT_TRUE(networkErrorShown());
    ASSERT_TRUE(screen().root().at(QStringLiteral("network_error")).press());
    ASSERT_TRUE(terminal_.isCurrent(shell::ScreenId::Lobby));
}

QString TripleLeg::shownBalance() const
{
    const display::Element &root = terminal_.screen()->root();
    return root.at(inGame() ? QStringLiteral("tripple_balance_txt") : QStringLiteral("balance_txt")).text();
}

QString TripleLeg::booksShown(qint64 uid) const
{
    // The balances are compared as text, so the form follows the screen: two decimals in the game,
    // plain in the lobby.
    const net::Money books = standin_.books().agent(uid)->balance;
    return inGame() ? books.toFixed2() : books.toPlainString();
}

qint64 TripleLeg::drawNow() const
{
    return standin_.books().cycle(standin::Game::Triple).drawAt(standin_.books().now());
}

void TripleLeg::openWindow(const QString &bar)
{
    display::Element *element = screen().root().find(bar);
    ASSERT_TRUE(element && element->press()) << bar.toStdString();
    // A second of sliding plus one frame, rounded up: two seconds of the draw for each window,
    // given a frame of at most a second.
    ASSERT_TRUE(advance_(wholeSeconds(1000 + platform::Clock::kFrameIntervalMs)));
}

void TripleLeg::tap(const QString &path)
{
    display::Element *element = screen().root().find(path);
    ASSERT_TRUE(element && element->tap()) << path.toStdString();
}

// The order is fixed: each window's bar sits inside the window before it, and the coin is chosen
// before the spot it is laid on.
void TripleLeg::lay(const TripleStake &stake)
{
    ASSERT_NO_FATAL_FAILURE(openWindow(QStringLiteral("singleBar")));
    ASSERT_NO_FATAL_FAILURE(tap(QStringLiteral("tripple_fun_coin_10")));
    ASSERT_NO_FATAL_FAILURE(tap(QStringLiteral("single_window/single_%1").arg(stake.single)));
    ASSERT_NO_FATAL_FAILURE(openWindow(QStringLiteral("single_window/doubleBar_copy")));
    ASSERT_NO_FATAL_FAILURE(tap(QStringLiteral("tripple_fun_coin_2")));
    ASSERT_NO_FATAL_FAILURE(tap(QStringLiteral("double_window/point_%1").arg(stake.ending)));
    ASSERT_NO_FATAL_FAILURE(openWindow(QStringLiteral("double_window/tripleBar_copy")));
    ASSERT_NO_FATAL_FAILURE(tap(QStringLiteral("tripple_fun_coin_5")));
    // 307 is sub-window 3 and point_7; the point is not padded with zeros.
    const int subWindow = stake.number / 100;
    display::Element *selector = screen().root().find(QStringLiteral("tripple_window/tripple_select_%1").arg(subWindow));
    ASSERT_TRUE(selector && selector->press());
    ASSERT_NO_FATAL_FAILURE(
        tap(QStringLiteral("tripple_window/tripple_window_%1/point_%2").arg(subWindow).arg(stake.number % 100)));
    // An exact total catches a missed tap as well as a stake left on the board from before.
    ASSERT_EQ(screen().board().total(), TripleStake::kTotal);
}

void TripleLeg::toTheNextDraw()
{
    // The result is announced 3 s before the end; the post went at 5 s.
    ASSERT_TRUE(advance_(qint64(std::max(0, feed().remaining() - 3)) * 1000));
    // Leaving the draw is an accepted outcome, so it returns without a failure, and before feed()
    // is read on another screen.
    if (!inGame() || networkErrorShown())
        return;
    ASSERT_TRUE(waitUntil([this] { return !inGame() || feed().resultReceived() || networkErrorShown(); },
                          QStringLiteral("the result")));
    if (!inGame() || networkErrorShown())
        return;
    ASSERT_TRUE(advance_(qint64(feed().remaining()) * 1000));
    // The countdown jumping back to its full length is the sign that the new draw's clock was
    // read.
    ASSERT_TRUE(waitUntil([this] { return !inGame() || feed().remaining() == triple::kDrawSeconds || networkErrorShown(); },
                          QStringLiteral("the next draw's clock")));
    if (!inGame() || networkErrorShown())
        return;
    ASSERT_TRUE(advance_(wholeSeconds(qint64(kTripleLandingFrames) * platform::Clock::kFrameIntervalMs + 10)));
}

}  // namespace terminal::integration
