// The request layer's journal: each money request's row is on the journal
// when the request reaches the wire, its outcome is written before its
// handler runs (also when no handler runs any more), and a request the
// journal refuses never leaves.

#include "net/api_client.h"
#include "net/money_journal.h"
#include "platform/doubles/memory_journal.h"
#include "platform/doubles/recording_http.h"
#include "platform/doubles/scripted_random.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest show a QString as quoted text when a check fails. It stands outside the namespaces
// because gtest finds PrintTo through the argument's type, and QString lives in the global
// namespace.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace terminal::net {
namespace {

using platform::JournalEntry;
using Kind = JournalEntry::Kind;

// Notes how many journal rows there were when each request went out.
class WatchedHttp : public platform::RecordingHttp {
public:
    explicit WatchedHttp(const platform::MemoryJournal &journal) : journal_(journal) {}
    void post(const QUrl &url, const QByteArray &body, Handler handler) override
    {
        // The count is taken before the request is recorded. A journal that wrote its row only
        // after the post would leave a 0 here instead of a 1.
        rowsAtPost.push_back(journal_.rows.size());
        RecordingHttp::post(url, body, std::move(handler));
    }
    std::vector<size_t> rowsAtPost;

private:
    const platform::MemoryJournal &journal_;
};

class MoneyJournalTest : public ::testing::Test {
protected:
    // Sends with a fixed game "59" and draw 4711, which the row checks compare against. A
    // refusal's reason ends up in `why`.
    bool send(Verb verb, Form form, ApiHandlers handlers = {})
    {
        return money.send(api, verb, std::move(form), QStringLiteral("59"), 4711, std::move(handlers), &why);
    }

    // The order of these members matters: `http` keeps a reference to `journal`, `api` is built on
    // `http` and `random`, and `money` takes the journal's address. Each must be declared after
    // what it uses.
    platform::MemoryJournal journal;
    WatchedHttp http{journal};
    platform::ScriptedRandom random;
    // User 1001 is the uid expected in the request row, and the token is a marker that must not
    // turn up in the row's variables.
    ApiClient api{http, random, QUrl("http://api.test"),
                  [] { return SessionValues{QStringLiteral("secret-token"), 1001, QStringLiteral("2")}; }};
    const QDateTime now{QDate(2024, 3, 5), QTime(13, 2)};
    // The clock returns the same moment on each call, so a row's time can be compared for
    // equality.
    MoneyJournal money{&journal, [this] { return now; }};
    QString why;
};

struct Verdict {
    const char *name;
    Verb verb;
    // How the request ends. Reply and Unreadable are both delivered as a body, and that body alone
    // decides which handler runs.
    enum { Reply, Unreadable, Failure, Refusal } how;
    QByteArray body;
    // The outcome row's expected texts; "" means the reply gave no such value.
    const char *status, *ticket, *balance;
};

void PrintTo(const Verdict &v, std::ostream *os) { *os << v.name; }

class MoneyOutcomes : public MoneyJournalTest, public ::testing::WithParamInterface<Verdict> {};

TEST_P(MoneyOutcomes, TheRowGoesBeforeTheRequestAndTheOutcomeBeforeItsHandler)
{
    const Verdict &v = GetParam();
    size_t rowsWhenHandled = 0;
    // All three handlers share this closure, so the row count is noted whichever one runs.
    const auto seen = [&] { rowsWhenHandled = journal.rows.size(); };
    ASSERT_TRUE(send(v.verb, Form{{"unique_id", "6180731"}, {"total_bet", "20"}},
                     {.reply = [&](const ApiReply &) { seen(); }, .unreadable = seen, .failed = seen}));
    ASSERT_EQ(http.rowsAtPost, std::vector<size_t>{1}) << "the request row was committed before the post";
    // A copy, so it stays valid for the comparisons below after the outcome row is added to the
    // list.
    const JournalEntry request = journal.rows.at(0);
    EXPECT_EQ(request.kind, Kind::Request);
    EXPECT_EQ(request.verb, verbName(v.verb));
    EXPECT_EQ(request.uid, 1001);
    EXPECT_EQ(request.game, "59");
    EXPECT_EQ(request.draw, 4711);
    EXPECT_EQ(request.at, now);
    // The form listed unique_id first, but the row holds the keys in alphabetical order.
    EXPECT_EQ(request.variables, R"({"total_bet":"20","unique_id":"6180731"})");
    EXPECT_FALSE(request.variables.contains(QLatin1String("secret-token")));

    switch (v.how) {
    case Verdict::Reply:
    case Verdict::Unreadable:
        http.replyLast(v.body);
        break;
    case Verdict::Failure:
        http.failLast();
        break;
    case Verdict::Refusal:
        http.fail(http.count() - 1, platform::HttpOutcome::SecurityRefusal);
        break;
    }
    // A 1 would mean the handler ran ahead of the outcome row, and a 0 that no handler ran at all.
    EXPECT_EQ(rowsWhenHandled, 2u) << "the outcome row was written before the handler ran";
    ASSERT_EQ(journal.rows.size(), 2u);
    const JournalEntry outcome = journal.rows.at(1);
    EXPECT_EQ(outcome.kind, Kind::Outcome);
    // The shared id is what ties an outcome to its request.
    EXPECT_EQ(outcome.requestId, request.requestId);
    EXPECT_EQ(outcome.verb, request.verb);
    EXPECT_EQ(outcome.status, v.status);
    EXPECT_EQ(outcome.ticketId, v.ticket);
    EXPECT_EQ(outcome.balance, v.balance);
}

// The ticket comes from the reply's unique_id. The balance comes from "balance" for a cancel and
// from "credit" for a take, where the number 560 becomes the text "560". An unreadable or failed
// request has the status "unknown", not "false", because the server may have acted on it.
const Verdict kVerdicts[] = {
    {"betSold", Verb::Bet, Verdict::Reply, R"({"status":true,"unique_id":"6180731"})", "true", "6180731", ""},
    {"betRefused", Verb::Bet, Verdict::Reply, R"({"status":false,"msg":"Expired"})", "false", "", ""},
    {"betUnreadable", Verb::Bet, Verdict::Unreadable, "<html>502</html>", "unknown", "", ""},
    {"betCutOff", Verb::Bet, Verdict::Failure, {}, "unknown", "", ""},
    {"betRefusedByPolicy", Verb::Bet, Verdict::Refusal, {}, "unknown", "", ""},
    {"cancelDone", Verb::CancelBet, Verdict::Reply, R"({"status":true,"balance":"480.5"})", "true", "", "480.5"},
    {"takePaid", Verb::Take, Verdict::Reply, R"({"status":true,"credit":560})", "true", "", "560"},
    {"takeCutOff", Verb::Take, Verdict::Failure, {}, "unknown", "", ""},
    {"claimAllWait", Verb::ClaimAll, Verdict::Reply, R"({"status":"wait"})", "wait", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, MoneyOutcomes, ::testing::ValuesIn(kVerdicts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MoneyJournalTest, ARefusedRowSendsNothingAndSaysWhy)
{
    // Makes the journal turn the row down, so send() must return false before it reaches the HTTP
    // layer.
    journal.refusal = QStringLiteral("the disk is full");
    bool handled = false;
    EXPECT_FALSE(send(Verb::Bet, Form{{"total_bet", "20"}}, {.reply = [&](const ApiReply &) { handled = true; }, .unreadable = {}, .failed = {}}));
    EXPECT_EQ(http.count(), 0);
    EXPECT_EQ(why, "the disk is full");
    EXPECT_EQ(MoneyJournal::notSent(why), "Not sent: the disk is full");
    EXPECT_FALSE(handled);
}

TEST_F(MoneyJournalTest, WithoutAJournalNothingIsSent)
{
    // A null journal is accepted at construction; it is send() that refuses, and it must give a
    // reason too.
    MoneyJournal none(nullptr, [this] { return now; });
    EXPECT_FALSE(none.send(api, Verb::Take, Form{}, QStringLiteral("58"), 0, {}, &why));
    EXPECT_EQ(http.count(), 0);
    EXPECT_FALSE(why.isEmpty());
}

// A reply that comes after the journal's owner is gone writes nothing and
// does not crash; the request stays open for reconciliation.
TEST_F(MoneyJournalTest, AnOutcomeAfterTheOwnerIsGoneWritesNothing)
{
    // Held on the heap so that it can be destroyed between the post and its reply.
    auto owner = std::make_unique<MoneyJournal>(&journal, [this] { return now; });
    ASSERT_TRUE(owner->send(api, Verb::Bet, Form{}, QStringLiteral("59"), 0, {}, &why));
    owner.reset();
    http.replyLast(R"({"status":true,"unique_id":"1"})");
    // Only the request row, written while the owner was alive, is there.
    EXPECT_EQ(journal.rows.size(), 1u);
}

}  // namespace
}  // namespace terminal::net
