#pragma once

// A whole terminal with its real screens on the test doubles (manual clock,
// scripted HTTP), made fresh for every input so a failure reproduces from
// the input alone. The targets put a screen where a reply is awaited,
// deliver the fuzzed body and check what the reply may not change.

#include "terminal_fixture.h"

#include "net/money.h"
#include "shell/screen_id.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace terminal::wheel {
struct WheelGame;
class WheelScreen;
}

namespace terminal::fuzz {

// What an agent could read off a game screen: the balance and the stakes.
struct Books {
    net::Money balance;
    QList<qint64> stakes;  // empty when no wheel screen is current
    bool operator==(const Books &) const = default;
};

class ScreenHarness : public terminal::testing::TerminalFixture {
public:
    ScreenHarness();
    ~ScreenHarness() override;

    using TerminalFixture::clock;
    using TerminalFixture::el;
    using TerminalFixture::http;
    using TerminalFixture::session;
    using TerminalFixture::sockets;
    using TerminalFixture::terminal;

    // The session a successful login leaves: token, user, balance, every game on.
    void signIn(net::Money balance = net::Money::points(500));
    // From the lobby through an accepted `start` with `elapsed` seconds of the draw gone.
    void enterWheel(const wheel::WheelGame &game, int elapsed);
    // The current wheel screen, or nullptr.
    wheel::WheelScreen *wheelScreen() const;
    // Presses `count` board positions (the default coin of 10 each).
    void layStakes(const wheel::WheelGame &game, int count);
    // Advances the manual clock until `remaining` seconds of the countdown are left.
    void runTo(const wheel::WheelGame &game, int remaining);
    Books books() const;
    // The session was ended: back on the login screen, whose set-up resets
    // the whole record (balance included) and drops the token.
    bool sessionEnded() const;

    // A fuzz-chosen wheel game.
    static const wheel::WheelGame &gameFor(unsigned char selector);
    static QByteArray json(const QJsonObject &object);
    // Read without the client's code: one JSON object whose status is the boolean true.
    static bool statusTrue(const QByteArray &body);

private:
    void TestBody() override {}
};

}  // namespace terminal::fuzz
