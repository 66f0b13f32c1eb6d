// Fortune and Joker over loopback: tickets bought, drawn, claimed, cancelled
// and reprinted; the draw clock; results by date; the sales report.

#include "standin_harness.h"

namespace terminal::standin::testing {
namespace {

// A missing list or an index past its end gives an undefined value, so a comparison fails instead
// of crashing the test.
QJsonValue at(const Reply &reply, const char *list, int i) { return reply.json.value(QLatin1String(list)).toArray().at(i); }

// Follows one ticket through the whole flow. Stakes of 10 on 3 and 20 on 7 take 5000 down to 4970;
// result 3 with multiplier 2 pays 10 * 9 * 2 = 180, and the claim brings the balance to 5150.
TEST_F(StandinTest, fortuneTicketIsBoughtDrawnAndClaimedWithTheBalanceRightAtEveryStep)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 20);
    ASSERT_EQ(standin_->chooseNextResult(Game::Fortune, 3, 2), "");

    const Reply sold = api("bet", wheel(Game::Fortune, {{"bet_values", "[0,0,0,10,0,0,0,20,0,0]"},
                                                        {"current_balance", "4970"}, {"total_bet", "30"}}));
    ASSERT_TRUE(sold.ok()) << sold.body.toStdString();
    const qint64 id = sold.json.value(u"unique_id").toInteger();
    EXPECT_EQ(sold.number("credit"), 4970);
    EXPECT_EQ(api("credit", {}).number("credit"), 4970);

    Reply summary = api("gamesummary", {{"game_id", "59"}});
    // The Fortune summary is a set of parallel lists, where index 0 of each describes the same
    // ticket. Its game_id list holds ticket ids, not the game's number.
    ASSERT_EQ(summary.json.value(u"game_id").toArray().size(), 1);
    EXPECT_EQ(at(summary, "game_id", 0).toInteger(), id);
    EXPECT_EQ(at(summary, "play", 0), 30);
    EXPECT_EQ(at(summary, "win", 0), 0);
    // Before the result the claim column is a dash; it turns to No for an unclaimed win and to Yes
    // once paid.
    EXPECT_EQ(at(summary, "claim", 0), "-");
    EXPECT_EQ(at(summary, "result", 0), "");
    EXPECT_EQ(at(summary, "ticket_time", 0), "2024-03-05 10:00:20");
    EXPECT_EQ(at(summary, "draw_time", 0), sold.json.value(u"draw_time"));

    // Draws here last 120 s and are decided at 117 s, so at 115 s win has nothing to report yet.
    standin_->advanceToElapsed(Game::Fortune, 115);
    EXPECT_EQ(api("win", wheel(Game::Fortune)).json.value(u"status"), "wait");
    standin_->advance(2);  // 3 s before the draw's end its result is decided
    const Reply win = api("win", wheel(Game::Fortune));
    ASSERT_TRUE(win.ok()) << win.body.toStdString();
    EXPECT_EQ(win.json.value(u"winNumber"), 3);
    EXPECT_EQ(win.json.value(u"fortune_joker"), 2);
    EXPECT_EQ(win.json.value(u"winAmount"), 10 * 9 * 2);
    EXPECT_EQ(win.json.value(u"game_play"), sold.json.value(u"game_play"));
    // The wheel histories run newest first, the reverse of the Triple history.
    EXPECT_EQ(at(win, "history", 0), 3);
    EXPECT_EQ(at(win, "history_bonus", 0), 2);
    EXPECT_EQ(win.number("credit"), 4970);  // a wheel-game win waits for its claim

    summary = api("gamesummary", {{"game_id", "59"}});
    EXPECT_EQ(at(summary, "win", 0), 180);
    EXPECT_EQ(at(summary, "claim", 0), "No");
    // The number drawn, then the multiplier.
    EXPECT_EQ(at(summary, "result", 0), "3-2");
    // Cancelling is refused once the result is known; otherwise a losing ticket could be refunded.
    EXPECT_TRUE(api("cancelbet", wheel(Game::Fortune, {{"unique_id", QString::number(id)}})).refused());

    const Reply taken = api("take", wheel(Game::Fortune, {{"unique_id", QString::number(id)}}));
    ASSERT_TRUE(taken.ok()) << taken.body.toStdString();
    EXPECT_EQ(taken.number("balance"), 5150);
    EXPECT_EQ(taken.number("credit"), 5150);
    // A second claim of the same ticket is refused, and claimall finds nothing left, so the credit
    // stays at 5150.
    EXPECT_EQ(api("take", wheel(Game::Fortune, {{"unique_id", QString::number(id)}})).msg(), "Already claimed");
    EXPECT_EQ(api("claimall", wheel(Game::Fortune)).msg(), "No wins to claim");
    EXPECT_EQ(api("credit", {}).number("credit"), 5150);
    EXPECT_EQ(at(api("gamesummary", {{"game_id", "59"}}), "claim", 0), "Yes");
}

// Two tickets on one Joker draw. Queen of spades with multiplier 3 pays 10 * 11 * 3 = 330 on the
// first and (5 * 3 + 4 * 2) * 3 = 69 on the second, together 399.
TEST_F(StandinTest, jokerCardsAndLinesPayTimesTheMultiplierAndClaimAllCollects)
{
    login();
    standin_->advanceToElapsed(Game::Joker, 10);
    ASSERT_EQ(standin_->chooseNextResult(Game::Joker, 22, 3), "");  // queen of spades
    // A Joker ticket has 19 stakes: the lines come first, and the twelve cards take indexes 7 to
    // 18.
    QList<int> queenOfSpades(19, 0), linesAndOthers(19, 0);
    queenOfSpades[7 + 4] = 10;    // QS: 11x
    linesAndOthers[1] = 5;        // spades row: 3x
    linesAndOthers[5] = 4;        // queens column: 2x
    linesAndOthers[7 + 0] = 20;   // JH: loses
    // The declarators run from left to right, so the first ticket is sold before the second. The
    // newest-first check below relies on that order.
    const qint64 first = buy(Game::Joker, queenOfSpades), second = buy(Game::Joker, linesAndOthers);
    ASSERT_TRUE(first && second);
    // The second ticket costs 5 + 4 + 20 = 29, including the losing stake on the jack of hearts.
    EXPECT_EQ(balance(), Money::points(5000 - 10 - 29));

    standin_->advanceToElapsed(Game::Joker, 117);
    const Reply win = api("win", wheel(Game::Joker));
    EXPECT_EQ(win.json.value(u"winNumber"), 22);
    EXPECT_EQ(win.json.value(u"winAmount"), (10 * 11 + 5 * 3 + 4 * 2) * 3);
    const QJsonObject latest = at(win, "history", 0).toObject();
    EXPECT_EQ(latest.value(u"win_no"), 22);
    // A draw is named by the time it ends: this one runs from 10:00 to 10:02.
    EXPECT_EQ(latest.value(u"draw_time"), "10:02");

    const Reply summary = api("gamesummary", {{"game_id", "58"}});
    // The Joker summary is a list of records under data, unlike the parallel lists of Fortune.
    const QJsonArray data = summary.json.value(u"data").toArray();
    ASSERT_EQ(data.size(), 2);
    EXPECT_EQ(data[0].toObject().value(u"game_id").toInteger(), second);  // newest first
    EXPECT_EQ(data[0].toObject().value(u"win"), (5 * 3 + 4 * 2) * 3);
    EXPECT_EQ(data[1].toObject().value(u"win"), 10 * 11 * 3);
    for (const QJsonValue &record : data) {
        EXPECT_EQ(record.toObject().value(u"claim"), "No");
        EXPECT_EQ(record.toObject().value(u"result"), "22-3");
        EXPECT_EQ(record.toObject().keys().size(), 8);
    }

    const Reply all = api("claimall", wheel(Game::Joker));
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.number("paid"), 399);
    // The two tickets cost 39, so the balance ends at 5000 - 39 + 399 = 5360.
    EXPECT_EQ(all.number("balance"), 5000 - 39 + 399);
    EXPECT_EQ(balance(), Money::points(5000 - 39 + 399));
    EXPECT_EQ(api("claimall", wheel(Game::Joker)).msg(), "No wins to claim");
}

// The first ticket is cancelled in time and gets its 50 back; the second is left until the draw is
// decided and keeps its stake in play.
TEST_F(StandinTest, cancelRefundsWhileTheDrawIsOpenAndOnlyThen)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 30);
    const qint64 id = buy(Game::Fortune, {0, 50, 0, 0, 0, 0, 0, 0, 0, 0});
    const Form cancel = wheel(Game::Fortune, {{"unique_id", QString::number(id)}});
    EXPECT_EQ(balance(), Money::points(4950));
    const Reply cancelled = api("cancelbet", cancel);
    ASSERT_TRUE(cancelled.ok());
    EXPECT_EQ(cancelled.number("balance"), 5000);
    EXPECT_EQ(cancelled.number("credit"), 5000);
    // A repeated cancel is refused and does not refund twice. The same form also serves for take,
    // since both need just the ticket id on top of the usual fields.
    EXPECT_EQ(api("cancelbet", cancel).msg(), "Ticket already cancelled");
    EXPECT_EQ(api("take", cancel).msg(), "Ticket cancelled");
    EXPECT_EQ(api("reprint", wheel(Game::Fortune, {{"unique_id", QString::number(id)}, {"details", "0"}})).msg(), "Ticket cancelled");
    EXPECT_EQ(at(api("gamesummary", {{"game_id", "59"}}), "claim", 0), "Cancelled");

    const qint64 late = buy(Game::Fortune, {0, 50, 0, 0, 0, 0, 0, 0, 0, 0});
    // At 117 s the draw has 3 s left but is already decided, so neither a cancel nor a new bet
    // gets through.
    standin_->advanceToElapsed(Game::Fortune, 117);
    EXPECT_EQ(api("cancelbet", wheel(Game::Fortune, {{"unique_id", QString::number(late)}})).msg(), "Draw closed");
    EXPECT_EQ(api("bet", wheel(Game::Fortune, {{"bet_values", "[0,5,0,0,0,0,0,0,0,0]"}, {"current_balance", "0"},
                                               {"total_bet", "5"}})).msg(), "Draw closed");
    // Just the late ticket's 50 is missing: the first was refunded, and the refused bet of 5 took
    // nothing.
    EXPECT_EQ(balance(), Money::points(4950));
}

TEST_F(StandinTest, reprintAndDetailsReturnTheTicketsStakes)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 30);
    const QList<int> fortune{0, 0, 0, 20, 0, 0, 0, 0, 10, 0};
    QList<int> joker(19, 0);
    joker[7 + 11] = 7;
    const qint64 f = buy(Game::Fortune, fortune), j = buy(Game::Joker, joker);
    const Reply details = api("reprint", wheel(Game::Fortune, {{"unique_id", QString::number(f)}, {"details", "1"}}));
    ASSERT_TRUE(details.ok());
    // Fortune returns the stakes as play_details and Joker as bet_values, in the order they were
    // sent.
    EXPECT_EQ(ints(details.json.value(u"play_details")), fortune);
    EXPECT_EQ(ints(api("reprint", wheel(Game::Joker, {{"unique_id", QString::number(j)}, {"details", "1"}})).json.value(u"bet_values")), joker);
    EXPECT_TRUE(api("reprint", wheel(Game::Fortune, {{"unique_id", QString::number(f)}, {"details", "0"}})).ok());
    // A ticket of the other game, or of another agent, is not found.
    EXPECT_EQ(api("reprint", wheel(Game::Fortune, {{"unique_id", QString::number(j)}, {"details", "1"}})).msg(), "Ticket not found");
    // This login replaces the stored token, so the calls after it are made as agent2.
    login("agent2", QStringLiteral("p+ss w&rd=2% \u00e9"));
    // Built by hand because wheel() would put in uid 1001, which is not the agent now logged in.
    EXPECT_EQ(api("reprint", {{"uid", "1002"}, {"game_id", "59"}, {"dev", "2"}, {"unique_id", QString::number(f)}, {"details", "1"}}).msg(),
              "Ticket not found");
    // balance() still looks at agent 1001 by default: the two tickets cost 30 and 7, and the
    // reprints cost nothing.
    EXPECT_EQ(balance(), Money::points(5000 - 30 - 7));
}

TEST_F(StandinTest, startAndTimeFollowTheServersClock)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 100);
    ASSERT_EQ(standin_->chooseNextResult(Game::Fortune, 8, 5), "");
    const int number = api("start", wheel(Game::Fortune)).json.value(u"game_play").toInt();
    // 35 s is earlier in a draw than 100 s, so the clock runs on through the result and into the
    // next draw. That is why the draw number below is one higher.
    standin_->advanceToElapsed(Game::Fortune, 35);  // into the next draw
    const Reply start = api("start", {{"uid", "1001"}, {"game_id", "59"}});
    EXPECT_EQ(start.json.value(u"fortune_time"), 35);
    EXPECT_EQ(start.json.value(u"game_play"), number + 1);
    // During a new draw, start reports the result of the one before, here the 8 with multiplier 5
    // chosen above.
    EXPECT_EQ(start.json.value(u"win_position"), 8);
    EXPECT_EQ(start.json.value(u"bonus"), 5);
    EXPECT_EQ(start.json.value(u"fortune_history").toArray().size(), 10);
    EXPECT_EQ(at(start, "fortune_history", 0), 8);
    // The second draw runs from 10:02:00 to 10:04:00.
    EXPECT_EQ(start.json.value(u"next_draw"), "2024-03-05 10:04:00");
    EXPECT_EQ(api("time", {{"game_id", "59"}}).json.value(u"seconds"), 35);
    // Just Fortune's clock was set, yet Joker reports the same second: the two games' draws run in
    // step.
    EXPECT_EQ(api("time", {{"game_id", "58"}}).json.value(u"seconds"), 35);

    const Reply joker = api("start", {{"uid", "1001"}, {"game_id", "58"}});
    EXPECT_EQ(joker.json.value(u"time"), 35);
    EXPECT_EQ(joker.json.value(u"history").toArray().size(), 8);
    EXPECT_TRUE(at(joker, "history", 0).toObject().contains(u"win_no"));
    // Joker's result was not chosen, so the test asks that the number belongs to a card and not
    // which one it is.
    EXPECT_GE(jokerIndex(joker.json.value(u"win_position").toInt()), 0);
}

TEST_F(StandinTest, winReportsTheDecidedDrawForAWhileThenWaitsForTheNext)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 117);
    const Reply decided = api("win", wheel(Game::Fortune));
    ASSERT_TRUE(decided.ok());
    // 3 s finish the decided draw and 27 s run into the next. The matching draw number shows that
    // the late poll got the earlier draw.
    standin_->advance(3 + 27);  // 27 s into the next draw: a late poll still finds it
    EXPECT_EQ(api("win", wheel(Game::Fortune)).json.value(u"game_play"), decided.json.value(u"game_play"));
    // At 28 s the earlier result is withdrawn, and win answers wait for the draw now running.
    standin_->advance(1);
    EXPECT_EQ(api("win", wheel(Game::Fortune)).json.value(u"status"), "wait");
}

TEST_F(StandinTest, drawtimeListsTheDaysDecidedDrawsNewestFirst)
{
    login();
    // The clock already stands at the start of a draw and this leaves it there, so the chosen 6
    // belongs to the draw that ends at 10:02:00.
    standin_->advanceToElapsed(Game::Fortune, 0);
    ASSERT_EQ(standin_->chooseNextResult(Game::Fortune, 6, 1), "");
    standin_->advanceToElapsed(Game::Fortune, 117);
    // The date is accepted with dashes or slashes, and both have to give the same list.
    for (const char *dt : {"2024-03-05", "2024/03/05"}) {
        const Reply reply = api("drawtime", {{"game_id", "59"}, {"dt", dt}});
        ASSERT_TRUE(reply.ok());
        const QJsonArray data = reply.json.value(u"data").toArray();
        // At 30 draws an hour, the ten full hours give 300, and 10:00:00 and 10:02:00 add two
        // more. The last one is listed at 10:01:57, since it is decided 3 s before its draw time.
        EXPECT_EQ(data.size(), 10 * 30 + 2);  // draw times 00:00:00, 00:02:00, ... 10:02:00
        EXPECT_EQ(data[0].toObject().value(u"drawtime"), "2024-03-05 10:02:00");
        // The multiplier is left out here, unlike in the ticket summary's result.
        EXPECT_EQ(data[0].toObject().value(u"result"), "6");
        EXPECT_EQ(data.last().toObject().value(u"drawtime"), "2024-03-05 00:00:00");
    }
    const QJsonObject yesterday = api("drawtime", {{"game_id", "58"}, {"dt", "2024/03/04"}}).json;
    // A full day has 24 * 30 = 720 draws. The one ending at midnight belongs to the day that
    // begins then, so 00:00:00 is the oldest entry.
    EXPECT_EQ(yesterday.value(u"data").toArray().size(), 720);
    EXPECT_EQ(yesterday.value(u"data").toArray().last().toObject().value(u"drawtime"), "2024-03-04 00:00:00");
}

// The report agrees with the tickets: sold, won (claimed or not), cancelled
// tickets left out, commission 10 % of the sale for this agent.
TEST_F(StandinTest, reportIsConsistentWithTheTickets)
{
    login();
    standin_->advanceToElapsed(Game::Fortune, 10);
    buy(Game::Joker, QList<int>{0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // another game
    // Without a third argument the multiplier is 1 here: the 10 staked on 1 pays 10 * 9 = 90.
    ASSERT_EQ(standin_->chooseNextResult(Game::Fortune, 1), "");
    buy(Game::Fortune, {0, 10, 0, 0, 0, 0, 0, 0, 0, 0});      // wins 90
    buy(Game::Fortune, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0});       // loses
    const qint64 cancelled = buy(Game::Fortune, {0, 0, 100, 0, 0, 0, 0, 0, 0, 0});
    api("cancelbet", wheel(Game::Fortune, {{"unique_id", QString::number(cancelled)}}));
    standin_->advanceToElapsed(Game::Fortune, 118);
    // 10 s is behind the present 118 s, so the clock moves on into the following draw.
    standin_->advanceToElapsed(Game::Fortune, 10);  // the next draw
    ASSERT_EQ(standin_->chooseNextResult(Game::Fortune, 9, 4), "");
    const qint64 claimed = buy(Game::Fortune, {0, 0, 0, 0, 0, 0, 0, 0, 0, 3});  // wins 3 * 9 * 4 = 108
    standin_->advanceToElapsed(Game::Fortune, 118);
    ASSERT_TRUE(api("take", wheel(Game::Fortune, {{"unique_id", QString::number(claimed)}})).ok());

    const Reply report = api("report", {{"game_id", "59"}, {"dt1", "2024-03-05"}, {"dt2", "2024-03-05"}});
    ASSERT_TRUE(report.ok());
    EXPECT_EQ(report.json.value(u"from"), "2024-03-05");
    EXPECT_EQ(report.json.value(u"to"), "2024-03-05");
    // The Fortune tickets that count are 10, 5 and 3, which makes 18. The cancelled 100 and the
    // Joker ticket of 50 are left out.
    EXPECT_EQ(report.number("sale_point"), 18);
    // 90 from the first draw and 108 from the second, although just the 108 has been claimed.
    EXPECT_EQ(report.number("win_point"), 198);
    EXPECT_EQ(report.json.value(u"commi_point"), 1.8);
    // Sale less wins less commission: 18 - 198 - 1.8 = -181.8. The operator's figure below leaves
    // the commission out and comes to -180.
    EXPECT_EQ(report.json.value(u"ntp_point"), -181.8);
    EXPECT_EQ(report.number("operator_point"), 18 - 198);
    // The balance shows claimed money alone, so the 90 is absent: 5000 - 18 + 108 - 50 = 5040. The
    // cancelled ticket was refunded in full.
    EXPECT_EQ(balance(), Money::points(5000 - 18 + 108 - 50));

    const Reply before = api("report", {{"game_id", "59"}, {"dt1", "2024-03-01"}, {"dt2", "2024-03-04"}});
    EXPECT_EQ(before.number("sale_point"), 0);
    // The first day of the range is included, so the Joker ticket kept out of the Fortune report
    // appears here with its 50.
    EXPECT_EQ(api("report", {{"game_id", "58"}, {"dt1", "2024-03-05"}, {"dt2", "2024-03-06"}}).number("sale_point"), 50);
}

}  // namespace
}  // namespace terminal::standin::testing
