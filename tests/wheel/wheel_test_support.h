/*
 * Builds the setting for the wheel tests: a terminal with a small lobby, both wheel games
 * registered on fake boards, and default server replies that a test can adjust. Entering a game
 * sends `start`, the reply makes the registry report an outcome, and the lobby acts on it by
 * switching screens or showing a message. From there a test moves the clock with runTo() and reads
 * the screen through named() and the `board` pointer.
 */
#pragma once

#include "terminal_fixture.h"

#include "net/money.h"
#include "platform/display/element.h"
#include "shell/game_registry.h"
#include "shell/screen.h"
#include "wheel/wheel_board.h"
#include "wheel/wheel_elements.h"
#include "wheel/wheel_entry.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/joker/joker_game.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>

// gtest finds this by argument-dependent lookup, so it must stand in QString's own namespace, the
// global one. Without it a failed comparison would not print as plain text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace terminal::wheel::testing {

using fortune::fortuneGame;
using joker::jokerGame;

// A board that only records what the screen asks of it.
class FakeBoard : public WheelBoard {
public:
    // The parentheses matter: they make a list of `stakes` zeros, where braces would make a list
    // of two values.
    explicit FakeBoard(int stakes) : stakes_(stakes, 0) {}

    void enter() override { ++enters; }
    void setOpen(bool o) override { open = o; }
    void reset() override { ++resets; stakes_.fill(0); }
    void rebet() override { ++rebets; }
    net::Money total() const override { return totalPoints; }
    QList<qint64> stakeList() const override { return stakes_; }
    void holdBalance() override { ++balanceHolds; }
    void releaseBalance() override { ++balanceReleases; }
    void plainEmptyPositions() override { ++plainLooks; }

    // Replaces what the slot held and adds up the whole list again, so staking 10 on slot 3 and 20
    // on slot 7 gives a total of 30. The slot must be below the size given to the constructor.
    void stake(int slot, qint64 points)
    {
        stakes_[slot] = points;
        qint64 sum = 0;
        for (qint64 s : stakes_)
            sum += s;
        totalPoints = net::Money::points(sum);
    }

    bool open = false;
    int enters = 0, resets = 0, rebets = 0, balanceHolds = 0, balanceReleases = 0, plainLooks = 0;
    net::Money totalPoints;

private:
    QList<qint64> stakes_;
};

// The lobby as the wheel entry sees it: a message line, and the entry's
// outcome shown as the lobby shows it.
class TestLobby : public shell::Screen {
public:
    explicit TestLobby(shell::Terminal &terminal) : Screen(terminal, shell::ScreenId::Lobby), terminal_(terminal)
    {
        auto *root = new display::Element(QStringLiteral("lobby"));
        line_ = new display::Element(QStringLiteral("error_txt"), root);
        setRoot(root);
        // With `this` as context, Qt drops the connection when the lobby is destroyed. Outcomes
        // reported while another screen is shown are ignored.
        connect(&terminal.games(), &shell::GameRegistry::reported, this, [this](const shell::EntryOutcome &o) {
            if (isCurrent())
                show(o);
        });
    }
    void setUp() override {}

private:
    void show(const shell::EntryOutcome &outcome)
    {
        using Kind = shell::EntryOutcome::Kind;
        // A refusal stays on the lobby with its message, Ready opens the reported game, and any
        // other kind leads to the login.
        if (outcome.kind == Kind::Refused)
            line_->setText(outcome.message);
        else
            terminal_.switchTo(outcome.kind == Kind::Ready ? outcome.game : shell::ScreenId::Login);
    }
    display::Element *line_;
    shell::Terminal &terminal_;
};

inline QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Replies of the server, to adjust per test.
inline QJsonObject startReply(const WheelGame &game, int elapsed)
{
    QJsonObject reply{{"status", true},
                      {"credit", "500"},
                      {"bonus", 1},
                      {"history_bonus", QJsonArray{}},
                      {"game_play", 700},
                      {"next_draw", "2026-12-22 13:05:00"}};
    // The games read the elapsed seconds under different keys, and the form of their history and
    // last result differs as well.
    reply.insert(game.elapsedKey, elapsed);
    if (game.historyForm == HistoryForm::Records) {
        reply.insert("win_position", "42");
        reply.insert("history", QJsonArray{});
    } else {
        reply.insert("win_position", 3);
        reply.insert("fortune_history", QJsonArray{});
    }
    return reply;
}

// `position` is an index into the game's serverNumbers, not the number sent, and must lie within
// that list.
inline QJsonObject winReply(const WheelGame &game, int position, int multiplier = 1, int winAmount = 0)
{
    return QJsonObject{{"status", true},
                       {"credit", "480.5"},
                       {"winNumber", game.serverNumbers.at(position)},
                       {"game_play", 701},
                       {"next_draw", "2026-12-22 13:07:00"},
                       {"winAmount", winAmount},
                       {"fortune_joker", multiplier},
                       {"history", QJsonArray{}},
                       {"history_bonus", QJsonArray{}}};
}

// A whole terminal with both wheel games on fake boards and their real layouts.
class WheelFixture : public terminal::testing::TerminalFixture {
protected:
    void SetUp() override
    {
        TerminalFixture::SetUp();
        terminal().registerScreen(shell::ScreenId::Lobby,
                                  [](shell::Terminal &t) { return std::make_unique<TestLobby>(t); });
        // The inner lambda's `game` refers to the registered game object itself, not to a copy.
        auto factory = [this](const WheelGame &game) {
            return [this, &game](const shell::ScreenContext &, display::Element &, BoardHost &) {
                auto made = std::make_unique<FakeBoard>(game.stakeListSize);
                // The raw pointer is taken before ownership moves to the caller, so `board` is
                // valid only while that board lives.
                board = made.get();
                return std::unique_ptr<WheelBoard>(std::move(made));
            };
        };
        registerWheelGame(terminal(), fortuneGame(), factory(fortuneGame()));
        registerWheelGame(terminal(), jokerGame(), factory(jokerGame()));
        session().userName = QStringLiteral("agent7");
        session().balance.set(net::Money::points(500));
        terminal().switchTo(shell::ScreenId::Lobby);
    }

    // Presses the game's icon on the lobby and answers `start`.
    void enter(const WheelGame &game, const QJsonObject &reply)
    {
        // Call this with the lobby current, because TestLobby ignores the outcome otherwise.
        terminal().games().enter(game.screen);
        http.replyLastOf("start", json(reply));
    }
    void enter(const WheelGame &game, int elapsed) { enter(game, startReply(game, elapsed)); }

    int remaining(const WheelGame &game) { return game.state(terminal()).countdown.remaining(); }
    // Advances whole seconds until `r` remain.
    void runTo(const WheelGame &game, int r) { clock.advance(qint64(remaining(game) - r) * 1000); }
    // An element anywhere on the current screen; fails the test if missing.
    display::Element &named(const QString &name)
    {
        if (display::Element *found = findElement(root(), name))
            return *found;
        ADD_FAILURE() << "no element " << name.toStdString();
        // Static, so the returned reference stays valid and the test can go on after the recorded
        // failure.
        static display::Element missing(QStringLiteral("missing"));
        return missing;
    }

    // Null until a factory has run; afterwards it points to the board made last, whichever game it
    // is for.
    FakeBoard *board = nullptr;
};

}  // namespace terminal::wheel::testing
