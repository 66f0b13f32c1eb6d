/*
 * Checks how server replies about a wheel game become ticket, draw, bet and report rows. A JSON
 * text goes through replyOf into one of the readers, and rowsOf takes the rows out of the variant
 * the reader returns. Two other outcomes are told apart: NoData when the status is not the JSON
 * value true, and Unreadable when the status is true but the body has a wrong shape. The two games
 * arrange and name their fields differently, so the readers that depend on this take the InfoGame
 * beside the reply.
 */
#include "wheel_info/info_replies.h"

#include "info_games.h"
#include "net/api_reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo through the namespace of the argument's type, so this stands in the
// global namespace beside QString; inside the test namespace a failed comparison would not use it.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace terminal::wheel_info {
namespace {

net::ApiReply replyOf(const char *body)
{
    auto reply = net::ApiReply::parse(QByteArray(body));
    // ADD_FAILURE marks the test as failed but lets it run on, so a reply must still be returned;
    // an empty object has no status and is read as NoData.
    if (!reply) {
        ADD_FAILURE() << "not JSON: " << body;
        return net::ApiReply(QJsonObject{});
    }
    return *reply;
}

// T is named by the caller and R deduced. The result refers into `read` or to the shared empty
// value, and callers here pass a temporary variant, so they must copy the rows within the same
// statement: a kept reference would dangle.
template <class T, class R>
const T &rowsOf(const R &read)
{
    // Static because it is returned by reference and has to outlive the call.
    static const T empty{};
    if (const T *rows = std::get_if<T>(&read))
        return *rows;
    ADD_FAILURE() << "not read as rows";
    return empty;
}

using Tickets = std::vector<TicketRow>;

// The same three tickets in both shapes: one unclaimed win, one claimed win,
// one loss; the first id is past 2^53.
const char kFortuneSummary[] = R"({"status":true,
    "game_id":[9007199254740993,"12",13],
    "game_play":[700,701,"702"],
    "play":[30,"20.00",10],
    "win":["90",45,0],
    "claim":["No","Yes","No"],
    "result":["7","3",""],
    "draw_time":["2024-03-05 13:05:00","2024-03-05 09:05:00","2024-03-05 12:00:00"],
    "ticket_time":["2024-03-05 13:04:10","2024-03-05 09:03:00","2024-03-05 11:59:00"]})";

// The third ticket leaves out "win" and "result", where the list shape sends 0 and an empty text;
// both must lead to the same row.
const char kJokerSummary[] = R"({"status":true,"data":[
    {"game_id":9007199254740993,"game_play":700,"play":30,"win":"90","claim":"No","result":"22 2x",
     "draw_time":"2024-03-05 13:05:00","ticket_time":"2024-03-05 13:04:10"},
    {"game_id":"12","game_play":701,"play":"20.00","win":45,"claim":"Yes","result":"41",
     "draw_time":"2024-03-05 09:05:00","ticket_time":"2024-03-05 09:03:00"},
    {"game_id":13,"game_play":"702","play":10,"claim":"No",
     "draw_time":"2024-03-05 12:00:00","ticket_time":"2024-03-05 11:59:00"}]})";

TEST(GameSummary, BothShapesGiveTheSameTickets)
{
    // The results differ per game because the codes do: "22 2x" is suit 2 and rank 2, so "Q S",
    // then " 2x" and the closing X.
    struct Case { const InfoGame *game; const char *body; const char *firstResult, *secondResult; };
    const Case cases[] = {
        {&fortuneInfo(), kFortuneSummary, "7X", "3X"},
        {&jokerInfo(), kJokerSummary, "Q S 2xX", "J CX"},
    };
    for (const Case &c : cases) {
        const Tickets rows = rowsOf<Tickets>(readGameSummary(replyOf(c.body), *c.game));
        // ASSERT rather than EXPECT: with fewer rows the indexing below would run past the end.
        ASSERT_EQ(rows.size(), 3u) << c.game->gameId.toStdString();
        // This id is 2^53 + 1; passed through a double it would come out as 9007199254740992.
        EXPECT_EQ(rows[0].ticketId, QStringLiteral("9007199254740993"));
        EXPECT_EQ(rows[0].cells(), (QStringList{"9007199254740993", "700", "30", "90", "No",
                                                QString::fromLatin1(c.firstResult), "05/03/2024 1:05:00PM",
                                                "05/03/2024 1:04:10PM"}));
        EXPECT_EQ(rows[1].ticketId, QStringLiteral("12"));
        EXPECT_EQ(rows[1].play, QStringLiteral("20"));  // the points as a number
        EXPECT_EQ(rows[1].result, QString::fromLatin1(c.secondResult));
        // A morning hour keeps its leading zero, while 13:05 in the first row becomes 1:05.
        EXPECT_EQ(rows[1].drawTime, QStringLiteral("05/03/2024 09:05:00AM"));
        EXPECT_EQ(rows[2].drawNumber, QStringLiteral("702"));
        EXPECT_EQ(rows[2].result, QString());  // to come
        // Open means a win above zero with the claim still "No": 90 with "No" is open, 45 with
        // "Yes" is not, and the last ticket has "No" but nothing won.
        EXPECT_TRUE(rows[0].isUnclaimedWin());
        EXPECT_FALSE(rows[1].isUnclaimedWin());
        EXPECT_FALSE(rows[2].isUnclaimedWin());
    }
}

TEST(GameSummary, OnlyANonZeroWinStillClaimedNoIsOpen)
{
    struct Case { const char *win; const char *claim; bool open; };
    // The win is judged as a number, so "0.00" counts as zero and "0.5" as a win, and blank or
    // absent wins are not open. The claim must match "No" exactly: "no" and "No " both fail.
    const Case cases[] = {
        {"0", "No", false}, {"", "No", false}, {nullptr, "No", false}, {"0.00", "No", false}, {" ", "No", false},
        {"5", "No", true},  {"0.5", "No", true}, {"5", "no", false},  {"5", "No ", false},  {"5", "Yes", false},
        {"5", "", false},
    };
    for (const Case &c : cases) {
        TicketRow row;
        // A null pointer stands for a field that was absent, giving a null QString, as distinct
        // from the empty text of the "" case.
        row.win = c.win ? QString::fromLatin1(c.win) : QString();
        row.claim = QString::fromLatin1(c.claim);
        EXPECT_EQ(row.isUnclaimedWin(), c.open) << (c.win ? c.win : "(absent)") << " / " << c.claim;
    }
}

TEST(GameSummary, EmptyListsAreReadAsNoTickets)
{
    EXPECT_TRUE(rowsOf<Tickets>(readGameSummary(replyOf(R"({"status":true,"data":[]})"), jokerInfo())).empty());
    // The game_id list sets the number of tickets in the list shape, so an empty one is enough for
    // an empty result without the other lists.
    EXPECT_TRUE(rowsOf<Tickets>(readGameSummary(replyOf(R"({"status":true,"game_id":[]})"), fortuneInfo())).empty());
}

TEST(GameSummary, BadRepliesAreNoDataOrUnreadable)
{
    struct Case { const InfoGame *game; const char *body; bool noData; };
    // The first three bodies fail on the status: false, the text "true" and no status at all. The
    // others have a true status, so the fault lies in the body: for example, two ids with one win
    // cannot be paired into rows.
    const Case cases[] = {
        {&fortuneInfo(), R"({"status":false,"game_id":[1]})", true},
        {&fortuneInfo(), R"({"status":"true","game_id":[1]})", true},
        {&jokerInfo(), R"({"data":[]})", true},
        // Wrong kinds and shapes.
        {&jokerInfo(), R"({"status":true})", false},
        {&jokerInfo(), R"({"status":true,"data":{"game_id":1}})", false},
        {&jokerInfo(), R"({"status":true,"data":[1]})", false},
        {&jokerInfo(), R"({"status":true,"data":[{"play":10}]})", false},
        {&jokerInfo(), R"({"status":true,"data":[{"game_id":{"a":1}}]})", false},
        {&jokerInfo(), R"({"status":true,"data":[{"game_id":1,"claim":true}]})", false},
        {&jokerInfo(), R"({"status":true,"data":[{"game_id":1,"win":[5]}]})", false},
        {&fortuneInfo(), R"({"status":true})", false},
        {&fortuneInfo(), R"({"status":true,"game_id":"1"})", false},
        {&fortuneInfo(), R"({"status":true,"game_id":[1,2],"win":[5]})", false},
        {&fortuneInfo(), R"({"status":true,"game_id":[1],"claim":"No"})", false},
        // An id that only a double could hold has lost its digits: never sent back wrong.
        {&fortuneInfo(), R"({"status":true,"game_id":[18446744073709551617]})", false},
        {&fortuneInfo(), R"({"status":true,"game_id":[12.5]})", false},
    };
    for (const Case &c : cases) {
        const auto read = readGameSummary(replyOf(c.body), *c.game);
        if (c.noData)
            EXPECT_TRUE(std::holds_alternative<NoData>(read)) << c.body;
        else
            EXPECT_TRUE(std::holds_alternative<Unreadable>(read)) << c.body;
    }
}

TEST(GameSummary, AbsentFieldListsLeaveTheirCellsEmpty)
{
    // A list that is absent altogether is accepted, unlike one that is shorter than game_id. Both
    // claims say "No" here, yet without a win the tickets are not open.
    const Tickets rows = rowsOf<Tickets>(
        readGameSummary(replyOf(R"({"status":true,"game_id":[1,2],"claim":["No","No"]})"), fortuneInfo()));
    ASSERT_EQ(rows.size(), 2u);
    // Qt treats a null and an empty QString as equal, so this does not tell which of the two the
    // cell holds.
    EXPECT_EQ(rows[1].win, QString());
    EXPECT_FALSE(rows[1].isUnclaimedWin());
}

TEST(GameSummary, AThousandTicketsAreAllRead)
{
    QJsonArray data;
    for (int i = 0; i < 1000; ++i) {
        // The shift binds before the `|`, so the ids are 2^60 + i. Doubles near 2^60 lie 256
        // apart, so neighbouring ids would merge if they were read as doubles.
        data.append(QJsonObject{{"game_id", qint64(1) << 60 | i}, {"game_play", i}, {"play", 10},
                                {"win", i % 3 == 0 ? 20 : 0}, {"claim", "No"}, {"result", "11"},
                                {"draw_time", "2024-03-05 13:05:00"}, {"ticket_time", "2024-03-05 13:04:00"}});
    }
    const QByteArray body = QJsonDocument(QJsonObject{{"status", true}, {"data", data}}).toJson();
    const Tickets rows = rowsOf<Tickets>(readGameSummary(*net::ApiReply::parse(body), jokerInfo()));
    ASSERT_EQ(rows.size(), 1000u);
    EXPECT_EQ(rows[999].ticketId, QString::number(qint64(1) << 60 | 999));
    // Wins fall on i = 0, 3, ..., 999, which is 999 / 3 + 1 = 334 tickets.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const TicketRow &r) { return r.isUnclaimedWin(); }), 334);
}

using Draws = std::vector<DrawRow>;

TEST(DrawResults, GridTextsInTheRepliesOrder)
{
    // The later draw comes first, so sorting by time would break the checks below. The time key is
    // "drawtime" here, not the "draw_time" of the ticket summary.
    const char body[] = R"({"status":true,"data":[
        {"drawtime":"2024-03-05 23:58:00","result":"32 3x"},{"drawtime":"2024-03-05 00:00:00","result":"11"}]})";
    const Draws joker = rowsOf<Draws>(readDrawResults(replyOf(body), jokerInfo()));
    ASSERT_EQ(joker.size(), 2u);
    EXPECT_EQ(joker[0].drawTime, QStringLiteral("05/03/2024 11:58:00PM"));
    EXPECT_EQ(joker[0].result, QStringLiteral("Q D 3xX"));
    EXPECT_EQ(joker[1].result, QStringLiteral("J HX"));

    // The result arrives as a JSON number this time and must read the same as the text "7".
    const Draws fortune = rowsOf<Draws>(
        readDrawResults(replyOf(R"({"status":true,"data":[{"drawtime":"2024-03-05 12:30:00","result":7}]})"),
                        fortuneInfo()));
    ASSERT_EQ(fortune.size(), 1u);
    EXPECT_EQ(fortune[0].drawTime, QStringLiteral("05/03/2024 12:30:00PM"));
    EXPECT_EQ(fortune[0].result, QStringLiteral("7X"));
    EXPECT_TRUE(rowsOf<Draws>(readDrawResults(replyOf(R"({"status":true,"data":[]})"), fortuneInfo())).empty());
}

TEST(DrawResults, BadRepliesAreNoDataOrUnreadable)
{
    EXPECT_TRUE(std::holds_alternative<NoData>(readDrawResults(replyOf(R"({"status":false})"), fortuneInfo())));
    // A status of 1 is not the JSON value true, so the reply counts as no data although its list
    // is well formed.
    EXPECT_TRUE(std::holds_alternative<NoData>(readDrawResults(replyOf(R"({"status":1,"data":[]})"), fortuneInfo())));
    // In order: no list, a text for the list, a number for a row, a row without its time, and a
    // list for a result.
    for (const char *body : {R"({"status":true})", R"({"status":true,"data":"x"})", R"({"status":true,"data":[3]})",
                             R"({"status":true,"data":[{"result":"7"}]})",
                             R"({"status":true,"data":[{"drawtime":"2024-03-05 12:30:00","result":[7]}]})"})
        EXPECT_TRUE(std::holds_alternative<Unreadable>(readDrawResults(replyOf(body), fortuneInfo()))) << body;
}

using Bets = std::vector<BetRow>;

TEST(BetDetails, RowsForTheNonZeroAmountsInPositionOrder)
{
    // The index in the list is the position: 20 stands at index 3 and "10" at index 8, and the
    // zeros between them give no rows.
    const Bets fortune = rowsOf<Bets>(
        readBetDetails(replyOf(R"({"status":true,"play_details":[0,0,0,20,0,0,0,0,"10",0]})"), fortuneInfo()));
    ASSERT_EQ(fortune.size(), 2u);
    EXPECT_EQ(fortune[0].position, QStringLiteral("Singles : 3"));
    EXPECT_EQ(fortune[0].amount, QStringLiteral("20"));
    EXPECT_EQ(fortune[1].position, QStringLiteral("Singles : 8"));
    EXPECT_EQ(fortune[1].amount, QStringLiteral("10"));

    // Index 7 is the first single card, JH, and index 18 the last, KC. The 7 at index 19 still
    // gives a row, so the amount is not dropped.
    const Bets joker = rowsOf<Bets>(readBetDetails(
        replyOf(R"({"status":true,"bet_values":[0,0,0,0,0,0,0,5,0,0,0,0,0,0,0,0,0,0,"2.5",7]})"), jokerInfo()));
    ASSERT_EQ(joker.size(), 3u);
    EXPECT_EQ(joker[0].position, QStringLiteral("JH"));
    EXPECT_EQ(joker[1].position, QStringLiteral("KC"));
    EXPECT_EQ(joker[1].amount, QStringLiteral("2.5"));
    EXPECT_EQ(joker[2].position, QString());  // a position past the table has no name
}

TEST(BetDetails, BadRepliesAreNoDataOrUnreadable)
{
    EXPECT_TRUE(std::holds_alternative<NoData>(readBetDetails(replyOf(R"({"status":false})"), fortuneInfo())));
    // The text "[1,2]" is not unpacked into a list, one amount that is no number spoils the whole
    // reply, and bet_values is the joker game's key, not this game's.
    for (const char *body : {R"({"status":true})", R"({"status":true,"play_details":"[1,2]"})",
                             R"({"status":true,"play_details":[1,"a"]})", R"({"status":true,"bet_values":[1]})"})
        EXPECT_TRUE(std::holds_alternative<Unreadable>(readBetDetails(replyOf(body), fortuneInfo()))) << body;
}

TEST(Report, ReportTextsAndTotalsAsReceived)
{
    const auto read = readReport(replyOf(R"({"status":true,"from":"2024-03-01","to":"2024-03-05 23:59:59",
        "sale_point":"1200.50","win_point":300,"commi_point":60.25,"ntp_point":"0","operator_point":840})"));
    // rowsOf also serves a single struct, since it needs just a variant alternative that can be
    // made empty.
    const SalesReport report = rowsOf<SalesReport>(read);
    // Amounts keep the server's digits, so "1200.50" does not shrink to 1200.5 as a ticket's
    // points would. A time sent with the date stays in the text.
    EXPECT_EQ(report.cells(), (QStringList{"01/03/2024", "05/03/2024 23:59:59", "1200.50", "300", "60.25", "0", "840"}));

    EXPECT_TRUE(std::holds_alternative<NoData>(readReport(replyOf(R"({"status":false,"from":"2024-03-01"})"))));
    EXPECT_TRUE(std::holds_alternative<Unreadable>(readReport(replyOf(R"({"status":true,"from":"2024-03-01"})"))));
    EXPECT_TRUE(std::holds_alternative<Unreadable>(readReport(replyOf(
        R"({"status":true,"from":"2024-03-01","to":"2024-03-05","sale_point":[1],"win_point":1,
            "commi_point":1,"ntp_point":1,"operator_point":1})"))));
}

}  // namespace
}  // namespace terminal::wheel_info
