#pragma once

// The Triple screen driven as an agent and the two servers would: presses
// on named elements, the manual clock, the game server played through the
// socket double and the API host through the HTTP double.

#include "terminal_fixture.h"

#include "platform/clock.h"
#include "platform/display/look_renderer.h"
#include "platform/display/render.h"
#include "platform/display/scroll_pane.h"
#include "platform/sound_cue.h"
#include "triple/board_cell.h"
#include "triple/scroll_bar.h"
#include "triple/landing_spin.h"
#include "triple/triple_entry.h"
#include "triple/triple_screen.h"
#include "triple_test_print.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace terminal::triple::screen_test {

using net::Money;
using platform::SoundCue;
using shell::ScreenId;

inline constexpr int kFrameMs = platform::Clock::kFrameIntervalMs;
inline const QString kTriple3 = QStringLiteral("tripple_window/tripple_window_3/");

inline QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

inline QJsonArray historyOf(std::initializer_list<int> numbers)
{
    QJsonArray a;
    for (int n : numbers)
        a.append(n);
    return a;
}

inline const QJsonArray kHistory = historyOf({5, 17, 230, 999, 0, 64, 802, 311, 76, 458});
inline const QJsonArray kBonuses = historyOf({1, 1, 3, 1, 1, 5, 1, 1, 1, 2});

inline QByteArray initialStart(int timeLeft)
{
    return json({{"messsage", "initial_start"}, {"last_trip_value", 4}, {"last_doub_value", 5},
                 {"last_sing_value", 8}, {"time_left", timeLeft}, {"historyapk", kHistory}, {"historyB", kBonuses}});
}

inline QByteArray startTimer()
{
    return json({{"messsage", "start_timer"}, {"last_trip_value", 4}, {"last_doub_value", 0},
                 {"last_sing_value", 7}, {"historyapk", kHistory}, {"historyB", kBonuses}});
}

inline QByteArray angleNo(int number, int win = 0, int multiplier = 1)
{
    QJsonArray history = kHistory;
    history.removeFirst();
    history.append(number);
    QJsonArray bonuses = kBonuses;
    bonuses.removeFirst();
    bonuses.append(multiplier);
    return json({{"messsage", "angle_no"}, {"value_triple", number / 100}, {"value_double", number / 10 % 10},
                 {"value_single", number % 10}, {"winamount", win}, {"singleWin", 0}, {"doubleWin", 0},
                 {"tripleWin", win}, {"triple_center_position", multiplier}, {"historyapk", history},
                 {"historyB", bonuses}});
}

class TripleScreenTest : public testing::TerminalFixture {
protected:
    void SetUp() override
    {
        TerminalFixture::SetUp();
        registerTriple(terminal());
        session().apiToken = QStringLiteral("tok-1");
        session().uid = 15;
        session().gameServerHost = QStringLiteral("game.test");
        session().balance.set(Money::points(1000));
    }

    // Enters from the lobby; the connection comes up.
    void enter()
    {
        terminal().switchTo(ScreenId::Triple);
        socket().accept();
    }
    platform::ScriptedSocket &socket()
    {
        platform::ScriptedSocket *s = sockets.last();
        if (!s) {
            ADD_FAILURE() << "no socket";
            static platform::ScriptedSocket none;
            return none;
        }
        return *s;
    }
    void initReply(const char *credit = "1000", int playId = 512)
    {
        http.replyLastOf("init", QStringLiteral(R"({"status":true,"credit":"%1","play_id":%2})")
                                     .arg(QLatin1String(credit)).arg(playId).toUtf8());
    }
    // Entered, `init` answered, the clock at `timeLeft` seconds into the draw.
    void enterBetting(int timeLeft = 20)
    {
        enter();
        initReply();
        socket().deliver(initialStart(timeLeft));
    }
    void seconds(int n) { clock.advance(qint64(n) * 1000); }
    void frames(int n) { clock.advance(qint64(n) * kFrameMs); }
    int remaining() { return screen().feed().remaining(); }
    void runTo(int left) { seconds(remaining() - left); }
    TripleScreen &screen() { return static_cast<TripleScreen &>(*terminal().screen()); }
    QString text(const QString &path) { return el(path).text(); }
    BoardCell &cell(const QString &path)
    {
        auto *found = qobject_cast<BoardCell *>(&el(path));
        if (!found) {
            ADD_FAILURE() << path.toStdString() << " is no board cell";
            static BoardCell none(QStringLiteral("none"), {}, nullptr);
            return none;
        }
        return *found;
    }
    QString stake(const QString &cellPath) { return cell(cellPath).stake(); }
    // The second a window takes to slide, to its last frame.
    void slide() { clock.advance(1000 + kFrameMs); }
    void openWindow(const char *bar)
    {
        ASSERT_TRUE(el(QLatin1String(bar)).press()) << bar;
        slide();
    }
    void stakeOnEveryWindow()
    {
        openWindow("singleBar");
        ASSERT_TRUE(el("tripple_fun_coin_10").tap());
        ASSERT_TRUE(el("single_window/single_7").tap());
        // The open window covers the screen's other bars: its copies stand in.
        openWindow("single_window/doubleBar_copy");
        ASSERT_TRUE(el("tripple_fun_coin_2").tap());
        ASSERT_TRUE(el("double_window/point_42").tap());
        openWindow("double_window/tripleBar_copy");
        ASSERT_TRUE(el("tripple_fun_coin_5").tap());
        ASSERT_TRUE(el("tripple_window/tripple_select_3").press());
        ASSERT_TRUE(el(kTriple3 + "point_7").tap());
    }
    // One draw from its start_timer: a stake on single 4 (or none), the
    // result, the spin, the settled balance.
    void playDraw(bool stake, int result, int win, int playId)
    {
        socket().deliver(startTimer());
        if (stake) {
            openWindow("singleBar");
            EXPECT_TRUE(el("single_window/single_4").tap());
        }
        runTo(3);
        socket().deliver(angleNo(result, win));
        runTo(0);
        frames(151);
        initReply("1000", playId);
    }
    // Entered while a draw runs, then ten draws staked on single 4: the
    // information page's History lists ten rows, more than its pane shows.
    void playTenStakedDraws()
    {
        enterBetting();
        runTo(0);
        socket().deliver(angleNo(1));
        frames(151);
        initReply("1000", 700);
        for (int draw = 0; draw < 10; ++draw)
            playDraw(true, 100 + draw, 0, 701 + draw);
    }
    QJsonObject lastPost()
    {
        return QJsonDocument::fromJson(http.lastOf("index").value("test1").toUtf8()).object();
    }
};

}  // namespace terminal::triple::screen_test
