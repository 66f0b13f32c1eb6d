#include "live_terminal.h"

#include "platform/clock.h"
#include "platform/display/element.h"
#include "platform/sound_cue.h"
#include "triple/landing_spin.h"
#include "triple/triple_screen.h"

namespace terminal::integration {
namespace {

using shell::ScreenId;
using triple::DrawFeed;

constexpr int kLandingFrames = 151;

class TripleDraw : public LiveTerminalTest {
protected:
    triple::TripleScreen &screen() { return static_cast<triple::TripleScreen &>(*terminal().screen()); }
    const DrawFeed &feed() { return screen().feed(); }
    QString balanceShown() { return el(QStringLiteral("tripple_balance_txt")).text(); }
    // The socket's messages come by the real event loop.
    [[nodiscard]] bool waitFor(const std::function<bool()> &condition, const char *what)
    {
        return waitUntil(condition, QString::fromLatin1(what));
    }
    void tapIn(const QString &path)
    {
        display::Element *element = terminal().screen()->root().find(path);
        ASSERT_TRUE(element) << path.toStdString();
        ASSERT_TRUE(element->tap()) << path.toStdString();
    }
    // A bar pressed and the second its window takes to slide in.
    void openWindow(const QString &bar)
    {
        display::Element *element = terminal().screen()->root().find(bar);
        ASSERT_TRUE(element && element->press()) << bar.toStdString();
        ASSERT_TRUE(advance(1100));
    }
};

// Whole draws against the stand-in: the screen joins the draw over the real
// socket, stakes on all three windows go out with the real HTTP adapter at
// 5 s, the wheels land on the stand-in's number, and the balance after the
// next `init` is the one in the stand-in's books. A second draw then shows
// both results in the strip and both staked draws in the information page.
TEST_F(TripleDraw, TwoStakedDrawsSettleIntoTheBooksBalance)
{
    openLoginForm();
    submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    shell::Session &session = terminal().session();
    session.gameSocketPort = standin().socketPort();
    session.betPostPort = standin().betPort();

    ASSERT_TRUE(el(QStringLiteral("Tavrel_Hollin")).press());
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Triple));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(waitFor([&] { return feed().phase() == DrawFeed::Phase::BettingOpen; }, "betting to open"));
    EXPECT_EQ(feed().remaining(), 90 - standin().elapsed(standin::Game::Triple));
    EXPECT_EQ(balanceShown(), booksBalance(kPlayer.uid).toFixed2());

    openWindow(QStringLiteral("singleBar"));
    tapIn(QStringLiteral("tripple_fun_coin_10"));
    tapIn(QStringLiteral("single_window/single_7"));
    openWindow(QStringLiteral("single_window/doubleBar_copy"));
    tapIn(QStringLiteral("tripple_fun_coin_2"));
    tapIn(QStringLiteral("double_window/point_7"));
    openWindow(QStringLiteral("double_window/tripleBar_copy"));
    tapIn(QStringLiteral("tripple_fun_coin_5"));
    ASSERT_TRUE(terminal().screen()->root().at(QStringLiteral("tripple_window/tripple_select_3")).press());
    tapIn(QStringLiteral("tripple_window/tripple_window_3/point_7"));
    EXPECT_EQ(balanceShown(), "4983.00");

    ASSERT_EQ(standin().chooseNextResult(standin::Game::Triple, 307, 2), QString());
    ASSERT_TRUE(advance(qint64(feed().remaining() - 4) * 1000));
    EXPECT_EQ(client().http.count(QStringLiteral("index")), 1);
    EXPECT_EQ(booksBalance(kPlayer.uid), net::Money::points(4983)) << "the post took the stakes";
    ASSERT_TRUE(advance(1000));
    ASSERT_TRUE(waitFor([&] { return feed().resultReceived(); }, "the result"));
    ASSERT_TRUE(advance(qint64(feed().remaining()) * 1000));
    ASSERT_EQ(feed().phase(), DrawFeed::Phase::Landing);
    // The next draw starts as this one ends: its clock comes during the spin.
    ASSERT_TRUE(waitFor([&] { return feed().remaining() == 90; }, "the next draw's start_timer"));
    EXPECT_EQ(balanceShown(), "4983.00") << "the posted stakes are not given back";

    ASSERT_TRUE(advance(qint64(kLandingFrames) * platform::Clock::kFrameIntervalMs + 10));
    ASSERT_TRUE(settle());
    ASSERT_EQ(client().http.count(QStringLiteral("init")), 2) << "the spin's end asks for the settled balance";
    display::Element &root = terminal().screen()->root();
    EXPECT_EQ(root.at(QStringLiteral("zoom_holder/winnerBox/main/main_txt")).text(), "307");
    EXPECT_EQ(root.at(QStringLiteral("zoom_holder/tripple_wheel1")).turn(), triple::restAngle(0, 3));
    EXPECT_EQ(root.at(QStringLiteral("zoom_holder/tripple_wheel3")).turn(), triple::restAngle(2, 7));
    // 10 x 9 on the units, 2 x 90 on the ending, 5 x 900 on the number, all doubled.
    const qint64 win = (10 * 9 + 2 * 90 + 5 * 900) * 2;
    EXPECT_EQ(root.at(QStringLiteral("tripple_total_win_txt")).text(), QString::number(win));
    EXPECT_EQ(booksBalance(kPlayer.uid), net::Money::points(4983 + win));
    EXPECT_EQ(balanceShown(), booksBalance(kPlayer.uid).toFixed2());
    EXPECT_EQ(root.at(QStringLiteral("tripple_hst_9")).text(), "3");
    ASSERT_EQ(screen().stakedDraws().size(), 1u);
    EXPECT_EQ(screen().stakedDraws()[0].stake, 17);
    EXPECT_EQ(screen().stakedDraws()[0].win, net::Money::points(win));
    EXPECT_EQ(feed().phase(), DrawFeed::Phase::BettingOpen) << "the next draw opens at the spin's end";
    const qint64 firstDraw = standin().books().cycle(standin::Game::Triple).drawAt(standin().books().now()) - 1;
    EXPECT_EQ(screen().stakedDraws()[0].id, QStringLiteral("1001RT6%1").arg(firstDraw));

    // A second staked draw, on the single window only.
    openWindow(QStringLiteral("singleBar"));
    tapIn(QStringLiteral("tripple_fun_coin_50"));
    tapIn(QStringLiteral("single_window/single_5"));
    ASSERT_EQ(standin().chooseNextResult(standin::Game::Triple, 45, 1), QString());
    ASSERT_TRUE(advance(qint64(feed().remaining() - 3) * 1000));
    ASSERT_TRUE(waitFor([&] { return feed().resultReceived(); }, "the second result"));
    ASSERT_TRUE(advance(qint64(feed().remaining()) * 1000));
    ASSERT_TRUE(waitFor([&] { return feed().remaining() == 90; }, "the third draw's start_timer"));
    ASSERT_TRUE(advance(qint64(kLandingFrames) * platform::Clock::kFrameIntervalMs + 10));
    ASSERT_TRUE(settle());
    EXPECT_EQ(root.at(QStringLiteral("zoom_holder/winnerBox/main/main_txt")).text(), "045");
    // The strip's last two places are the two draws just played.
    EXPECT_EQ(root.at(QStringLiteral("tripple_hst_8")).text() + root.at(QStringLiteral("double_hst_8")).text()
                  + root.at(QStringLiteral("single_hst_8")).text(), "307");
    EXPECT_EQ(root.at(QStringLiteral("tripple_hst_9")).text() + root.at(QStringLiteral("double_hst_9")).text()
                  + root.at(QStringLiteral("single_hst_9")).text(), "045");
    EXPECT_EQ(root.at(QStringLiteral("hstb_8")).text(), "2x");
    EXPECT_EQ(root.at(QStringLiteral("hstb_9")).text(), "N");
    ASSERT_EQ(screen().stakedDraws().size(), 2u);
    EXPECT_EQ(screen().stakedDraws()[1].id, QStringLiteral("1001RT6%1").arg(firstDraw + 1));
    EXPECT_EQ(screen().stakedDraws()[1].stake, 50);
    EXPECT_EQ(screen().stakedDraws()[1].win, net::Money::points(50 * 9));
    EXPECT_EQ(booksBalance(kPlayer.uid), net::Money::points(4983 + win - 50 + 450));
    EXPECT_EQ(balanceShown(), booksBalance(kPlayer.uid).toFixed2());
    ASSERT_TRUE(el(QStringLiteral("triple90_info_btn")).press());
    EXPECT_EQ(screen().infoPage().rowCount(), 2);
    const QString totals = QStringLiteral("History_page/history_pannel/");
    EXPECT_EQ(root.at(totals + QStringLiteral("ttbtTxt")).text(), "67") << "17 and 50 staked";
    EXPECT_EQ(root.at(totals + QStringLiteral("ttwinTxt")).text(), QString::number(win + 450));

    ASSERT_TRUE(el(QStringLiteral("close_triple")).tap());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Lobby));
}

}  // namespace
}  // namespace terminal::integration
