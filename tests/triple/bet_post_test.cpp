// The bet post: the board as JSON in the form variable test1, sent to the
// game server's /index, and the previous bet kept at every post.

#include "platform/doubles/recording_http.h"
#include "triple/bet_post.h"
#include "triple/triple_board.h"
#include "triple_test_print.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace terminal::triple {
namespace {

using net::Money;

// Each test starts with 1000 points and betting open. RecordingHttp keeps the posts, so a test
// reads back what was handed to it.
class BetPostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.setUp(Money::points(1000));
        board.open(true);
    }
    QJsonObject posted(int index = 0)
    {
        // Text that is not JSON parses to a null document and an empty object, so a malformed body
        // shows up as missing values and not as a crash.
        return QJsonDocument::fromJson(http.at(index).value("test1").toUtf8()).object();
    }

    TripleBoard board;
    platform::RecordingHttp http;
};

TEST_F(BetPostTest, TenOnSingleSevenAndFiveOnThreeHundredSeven)
{
    // No coin has been selected yet, so this tap stakes the starting coin of 10; the one after
    // selectCoin(5) stakes 5.
    board.tapCell({Window::Single, 7});
    board.selectCoin(5);
    board.tapCell({Window::Triple, 307});
    postBoard(http, board, "tok", 512, "10.0.0.5");

    ASSERT_EQ(http.count(), 1);
    EXPECT_EQ(http.at(0).url, QUrl("http://10.0.0.5:17140/index"));
    EXPECT_EQ(http.at(0).form.size(), 1) << "one form variable";
    const QJsonObject post = posted();
    EXPECT_EQ(post.value("hello"), "values");
    EXPECT_EQ(post.value("api_token"), "tok");
    EXPECT_EQ(post.value("total_bet").toInteger(), 15);
    EXPECT_EQ(post.value("uniqid").toInteger(), 512);
    // The balance sent is what the stakes leave: 1000 - 10 - 5 = 985.
    EXPECT_EQ(post.value("current_balance").toDouble(), 985);

    // With `at` as -1 no index matches, so the whole array must be zero. A wrong length ends this
    // lambda but not the test, which goes on to the next key.
    const auto expectOnly = [&](const QString &key, qsizetype length, int at, int value) {
        const QJsonArray stakes = post.value(key).toArray();
        ASSERT_EQ(stakes.size(), length) << key.toStdString();
        for (int i = 0; i < length; ++i)
            EXPECT_EQ(stakes.at(i).toInt(), i == at ? value : 0) << key.toStdString() << " " << i;
    };
    expectOnly("single_betvalues", 10, 7, 10);
    expectOnly("double_betvalues", 100, -1, 0);
    // 307 goes to the array of its hundreds digit, 3, at index 7; the other nine arrays stay zero.
    for (int w = 0; w < 10; ++w)
        expectOnly(QStringLiteral("tripple_betvalues_%1").arg(w), 100, w == 3 ? 7 : -1, 5);
    // Five totals, then one single, one double and ten triple arrays; a key too many fails here.
    EXPECT_EQ(post.size(), 5 + 12);
}

TEST_F(BetPostTest, AnEmptyBoardSendsOnlyTheTotals)
{
    board.setBalance(*Money::parse(u"100.25"));
    postBoard(http, board, "tok", 9, "127.0.0.1", 18141);
    EXPECT_EQ(http.at(0).url.port(), 18141);
    // Whole objects are compared, so stake arrays filled with zeros would fail: an empty board
    // must leave them out.
    EXPECT_EQ(posted(), (QJsonObject{{"hello", "values"}, {"api_token", "tok"}, {"total_bet", 0}, {"uniqid", 9},
                                     {"current_balance", 100.25}}));
}

TEST_F(BetPostTest, EveryPostKeepsTheBoardAsThePreviousBet)
{
    board.tapCell({Window::Double, 42});
    postBoard(http, board, "tok", 1, "h");
    EXPECT_EQ(board.previousTotal(), 10);
    EXPECT_EQ(board.previousValue({Window::Double, 42}), 10);
    board.refundAndClear();
    // The second post finds nothing staked and still replaces the previous bet, so the 10 on 42 is
    // no longer remembered.
    postBoard(http, board, "tok", 2, "h");
    EXPECT_EQ(board.previousTotal(), 0) << "a draw with nothing staked empties it";
    EXPECT_EQ(board.previousValue({Window::Double, 42}), 0);

    // The second post gets a reply and the first a failure; neither may touch the board.
    http.replyLast("not read");
    http.fail(0);
    EXPECT_EQ(board.total(), 0) << "the reply and its failures change nothing";
    EXPECT_EQ(board.balance(), Money::points(990)) << "the posted stake is the server's until `init` settles it";
}

TEST_F(BetPostTest, TheTokenIsEncodedSafely)
{
    // Plus, ampersand, equals, percent and space have meanings of their own in a form body, so the
    // token must come back from the JSON unchanged.
    postBoard(http, board, "a+b&c=d %", 1, "h");
    EXPECT_EQ(posted().value("api_token"), "a+b&c=d %");
}

}  // namespace
}  // namespace terminal::triple
