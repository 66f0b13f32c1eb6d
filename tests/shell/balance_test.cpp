/*
 * Checks a balance that signals changes in its amount and a follower that writes it into a text
 * element. The follower writes once on construction and again on each change, except while held.
 * Destroying it ends the link and leaves the last text in place.
 */
#include "shell/balance.h"

#include "platform/display/element.h"

#include <gtest/gtest.h>

#include <memory>

namespace terminal::shell {
namespace {

using net::Money;

QString plain(Money value)
{
    return value.toPlainString();
}

TEST(Balance, SaysWhenItChangedAndOnlyThen)
{
    Balance balance;
    QList<Money> seen;
    QObject::connect(&balance, &Balance::changed, [&](Money value) { seen << value; });
    balance.set(Money::points(100));
    balance.take(Money::points(30));
    balance.giveBack(Money::points(10));
    balance.set(Money::points(80));  // no change
    // Four calls give three signals: 100, then 100 - 30 = 70, then 70 + 10 = 80, which the last
    // set repeats.
    EXPECT_EQ(seen, (QList<Money>{Money::points(100), Money::points(70), Money::points(80)}));
    EXPECT_EQ(balance.value(), Money::points(80));
}

TEST(BalanceText, FollowsTheBalanceKeepsItsFigureWhileHeldAndLetsGoWhenDropped)
{
    Balance balance;
    balance.set(*Money::parse(u"7.5"));
    display::Element text(QStringLiteral("balance_txt"));
    auto follower = std::make_unique<BalanceText>(balance, text, plain);
    EXPECT_EQ(text.text(), QStringLiteral("7.5"));
    balance.take(Money::points(2));
    EXPECT_EQ(text.text(), QStringLiteral("5.5"));

    follower->hold();
    balance.set(Money::points(40));
    EXPECT_EQ(text.text(), QStringLiteral("5.5"));
    // Release shows the current balance at once, without waiting for another change.
    follower->release();
    EXPECT_EQ(text.text(), QStringLiteral("40"));

    follower.reset();
    balance.set(Money::points(1));
    EXPECT_EQ(text.text(), QStringLiteral("40"));
}

}  // namespace
}  // namespace terminal::shell
