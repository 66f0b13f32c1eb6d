// Settling requests of unknown outcome from the server's ticket list: the
// purchase by draw, total and time, the claims and cancels by the Claim column.

#include "wheel_info/reconciliation.h"

#include <gtest/gtest.h>

#include <ostream>

// Must be in QString's own namespace, the global one, for GoogleTest to pick it up.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace terminal::wheel_info {
namespace {

using platform::JournalEntry;

// The day handed to reconcile and the default for requests and tickets; a request of another day
// is not settled.
const QDate kDay(2024, 3, 5);

JournalEntry request(const QString &verb, const QString &variables, QTime time = QTime(13, 2), QDate day = kDay)
{
    JournalEntry e;
    // The id is made of verb and time without the date, so two requests of one verb at the same
    // time would share it.
    e.requestId = verb + time.toString();
    e.at = QDateTime(day, time);
    e.game = QStringLiteral("59");
    e.draw = 700;
    e.verb = verb;
    e.variables = variables;
    return e;
}

JournalEntry bet(const char *total, QTime time = QTime(13, 2), QDate day = kDay)
{
    // The total travels as text inside the JSON variables, and it is what gets compared with a
    // ticket's play.
    return request(QStringLiteral("bet"), QStringLiteral(R"({"total_bet":"%1"})").arg(total), time, day);
}

// The defaults describe a ticket with no win and neither claimed nor cancelled; claim and cancel
// cases override them.
TicketRow ticket(const char *id, const char *draw, const char *play, QTime sold, const char *claim = "-",
                 const char *win = "0")
{
    TicketRow t;
    t.ticketId = id;
    t.drawNumber = draw;
    t.play = play;
    t.claim = claim;
    t.win = win;
    t.soldAt = QDateTime(kDay, sold);
    t.drawAt = QDateTime(kDay, QTime(13, 4));
    return t;
}

// `known` holds ticket ids the journal already accounts for, which may not be matched again.
// `messages` and `statuses` run in parallel, one entry per settled request.
struct Case {
    const char *name;
    std::vector<JournalEntry> open;
    std::vector<TicketRow> tickets;
    QSet<QString> known;
    QStringList messages;  // settled, in order
    QStringList statuses;
    int undecided = 0;
};

// Placed in the namespace of Case so that GoogleTest prints the case's name rather than its raw
// bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class Reconcile : public ::testing::TestWithParam<Case> {};

TEST_P(Reconcile, SettlesWhatTheListTellsAndNothingElse)
{
    const Case &c = GetParam();
    // Requests that are settled carry a message and a status, and ambiguous purchases go to
    // `undecided`. A request of an earlier day, or a claim whose ticket is not listed, appears in
    // neither, so the checks below expect nothing for it.
    const Reconciled r = reconcile(c.open, c.tickets, c.known, kDay);
    QStringList messages, statuses;
    for (const Settlement &s : r.settled) {
        messages.append(s.message);
        statuses.append(s.status);
    }
    // Comparing whole lists also catches a missing, extra or reordered settlement.
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(statuses, c.statuses);
    EXPECT_EQ(int(r.undecided.size()), c.undecided);
}

// Defined above kCases because objects at namespace scope in one source file are initialised in
// order, and the table uses these values.
const QTime t1302(13, 2), t1303(13, 3);

// A purchase matches on draw, total and a time shortly after it: for a bet of 13:02 a ticket sold
// at 13:03 is still a candidate, one sold at 13:04 is not. Two candidates for one bet, or two like
// bets for one ticket, leave the matter open. A claim for all counts as paid when no listed win is
// still claimed "No".
const Case kCases[] = {
    {"soldWithinTheWindow", {bet("20")}, {ticket("6180731", "700", "20", QTime(13, 2, 1))}, {},
     {"Ticket of 13:02 for 20 points was sold: 6180731"}, {"sold"}},
    {"notSold", {bet("20")}, {ticket("6180731", "700", "30", t1302)}, {},
     {"Ticket of 13:02 for 20 points was not sold"}, {"not sold"}},
    {"otherDrawIsNotIt", {bet("20")}, {ticket("6180731", "701", "20", t1302)}, {},
     {"Ticket of 13:02 for 20 points was not sold"}, {"not sold"}},
    {"soldLongAfterIsNotIt", {bet("20")}, {ticket("6180731", "700", "20", QTime(13, 4))}, {},
     {"Ticket of 13:02 for 20 points was not sold"}, {"not sold"}},
    {"aTicketTheJournalHoldsIsNotIt", {bet("20")}, {ticket("6180731", "700", "20", t1302)}, {"6180731"},
     {"Ticket of 13:02 for 20 points was not sold"}, {"not sold"}},
    {"twoCandidatesSettleNeither", {bet("20")},
     {ticket("6180731", "700", "20", t1302), ticket("6180732", "700", "20", t1303)}, {}, {}, {}, 1},
    // Two lost purchases alike and one ticket: either could own it.
    {"oneTicketTwoPurchasesSettleNeither", {bet("20", t1302), bet("20", t1303)},
     {ticket("6180731", "700", "20", t1303)}, {}, {}, {}, 2},
    {"twoPurchasesTellApartByTotal", {bet("20", t1302), bet("30", t1303)},
     {ticket("6180731", "700", "30", t1303)}, {},
     {"Ticket of 13:02 for 20 points was not sold", "Ticket of 13:03 for 30 points was sold: 6180731"},
     {"not sold", "sold"}},
    {"anEarlierDayIsLeftOpen", {bet("20", t1302, kDay.addDays(-1))}, {}, {}, {}, {}},
    {"claimPaid", {request("take", R"({"unique_id":"6180731"})")}, {ticket("6180731", "700", "20", t1302, "Yes", "45")},
     {}, {"Claim of 13:02 for ticket 6180731 was paid"}, {"paid"}},
    {"claimNotPaid", {request("take", R"({"unique_id":"6180731"})")},
     {ticket("6180731", "700", "20", t1302, "No", "45")}, {}, {"Claim of 13:02 for ticket 6180731 was not paid"},
     {"not paid"}},
    {"claimOfAnUnlistedTicketStaysOpen", {request("take", R"({"unique_id":"42"})")},
     {ticket("6180731", "700", "20", t1302, "No", "45")}, {}, {}, {}},
    {"cancelWentThrough", {request("cancelbet", R"({"unique_id":"6180731"})")},
     {ticket("6180731", "700", "20", t1302, "Cancelled")}, {}, {"Cancel of 13:02 for ticket 6180731 went through"},
     {"cancelled"}},
    {"cancelDidNot", {request("cancelbet", R"({"unique_id":"6180731"})")}, {ticket("6180731", "700", "20", t1302)}, {},
     {"Cancel of 13:02 for ticket 6180731 did not go through"}, {"not cancelled"}},
    {"claimAllLeftAWinOpen", {request("claimall", "{}", QTime(13, 10))},
     {ticket("6180731", "700", "20", t1302, "No", "45")}, {}, {"Claim all of 13:10 was not paid"}, {"not paid"}},
    {"claimAllPaid", {request("claimall", "{}", QTime(13, 10))}, {ticket("6180731", "700", "20", t1302, "Yes", "45")},
     {}, {"Claim all of 13:10 was paid"}, {"paid"}},
};

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, Reconcile, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::wheel_info
