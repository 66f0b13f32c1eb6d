#include "wheel_leg.h"

#include "wheel/fortune/fortune_game.h"
#include "wheel/joker/joker_cards.h"
#include "wheel/joker/joker_game.h"
#include "wheel/wheel_state.h"

namespace terminal::integration {

namespace {
QStringList fortunePositions()
{
    QStringList names;
    for (int digit = 0; digit < 10; ++digit)
        names.append(QStringLiteral("fortune2_bet%1").arg(digit));
    return names;
}

QStringList jokerPositions()
{
    QStringList names;
    // The order of cards() decides which position each element gets, as layAndPressBuy looks
    // elements up by index.
    for (const wheel::joker::Card &card : wheel::joker::cards())
        names.append(card.element);
    return names;
}
}  // namespace

const WheelLeg &fortuneLeg()
{
    // Built on the first call and kept until the program ends, so references and pointers to the
    // leg stay valid between tests.
    static const WheelLeg leg{"Fortune", wheel::fortune::fortuneGame, standin::Game::Fortune,
                              QStringLiteral("Tavrel_Zindo2"), QStringLiteral("fortune_coin_10"),
                              display::PointerEvent::Tap, fortunePositions(), 0};
    return leg;
}

const WheelLeg &jokerLeg()
{
    static const WheelLeg leg{"Joker", wheel::joker::jokerGame, standin::Game::Joker,
                              QStringLiteral("Tavrel_Mirabo2"), QStringLiteral("jokerCoin_10"),
                              display::PointerEvent::Press, jokerPositions(), 7};
    return leg;
}

void WheelLegTest::signIn(const TestAgent &agent)
{
    openLoginForm();
    submitLogin(QString::fromUtf8(agent.user), QString::fromUtf8(agent.password), false);
    ASSERT_TRUE(inLobby()) << el(QStringLiteral("error_txt")).text().toStdString();
}

void WheelLegTest::enter(const WheelLeg &leg)
{
    ASSERT_TRUE(el(leg.icon).press());
    ASSERT_TRUE(settle());
}

void layAndPressBuy(shell::Terminal &terminal, const WheelLeg &leg, const QList<int> &positions)
{
    display::Element &coin = onScreen(terminal, leg.coin10);
    ASSERT_TRUE(leg.coinGesture == display::PointerEvent::Tap ? coin.tap() : coin.press());
    // The Press gesture comes in two halves, so the coin is let go before the first spot is
    // pressed.
    if (leg.coinGesture == display::PointerEvent::Press)
        coin.release();
    for (int position : positions) {
        display::Element &spot = onScreen(terminal, leg.positions.at(position));
        ASSERT_TRUE(spot.press()) << leg.positions.at(position).toStdString();
        spot.release();
    }
    ASSERT_TRUE(onScreen(terminal, leg.game().names.buy).tap());
}

bool wheelBettingOpen(shell::Terminal &terminal, const WheelLeg &leg)
{
    return onScreen(terminal, leg.game().names.buy).isArmed(display::PointerEvent::Tap);
}

qint64 acceptedTicketOn(shell::Terminal &terminal, const WheelLeg &leg)
{
    const QString message = onScreen(terminal, leg.game().names.message).text();
    if (!message.startsWith(leg.game().acceptedMessage))
        return 0;
    // Text after the prefix that is not a whole number also gives 0, because toLongLong returns 0
    // when it cannot convert.
    return message.mid(leg.game().acceptedMessage.size()).toLongLong();
}

void WheelLegTest::layAndBuy(const WheelLeg &leg, const QList<int> &positions)
{
    // A fatal assertion in a called function leaves just that function; this wrapper ends
    // layAndBuy too, so it does not settle after a failed press.
    ASSERT_NO_FATAL_FAILURE(layAndPressBuy(terminal(), leg, positions));
    ASSERT_TRUE(settle());
}

QString WheelLegTest::shownBalance(const WheelLeg &leg)
{
    return el(inLobby() ? QStringLiteral("balance_txt") : leg.game().names.balance).text();
}

QString WheelLegTest::booksBalanceShown(const WheelLeg &leg, qint64 uid)
{
    const net::Money books = booksBalance(uid);
    return inGame(leg) ? books.toFixed2() : books.toPlainString();
}

qint64 WheelLegTest::acceptedTicket(const WheelLeg &leg)
{
    return acceptedTicketOn(terminal(), leg);
}

QList<const standin::Ticket *> WheelLegTest::ticketsOf(const WheelLeg &leg, qint64 uid)
{
    const standin::Agent &agent = *standin().books().agent(uid);
    // The range reaches seven days past the test day, so tickets dated after a change of day are
    // listed too. The uid must be known to the books, as the agent is dereferenced above.
    return standin().books().tickets(agent, leg.standinGame, kTestDay, kTestDay.addDays(7));
}

}  // namespace terminal::integration
