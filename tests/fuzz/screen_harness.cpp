/*
 * Sets up a terminal and brings it to the point where a fuzz target delivers its reply, answering
 * the earlier HTTP requests with scripted bodies. signIn writes the session directly; enterWheel
 * then passes through the lobby and a start reply, after which layStakes and runTo act on the
 * opened game. books and sessionEnded read the result, so a target can compare the state before
 * and after the fuzzed body.
 */
#include "screen_harness.h"

#include "fuzz_support.h"

#include "app/terminal_wiring.h"
#include "platform/display/element.h"
#include "shell/terminal.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/joker/joker_cards.h"
#include "wheel/joker/joker_game.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_screen.h"
#include "wheel/wheel_state.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace terminal::fuzz {

// SetUp and TearDown are called by hand, as no test runner drives the fixture here. Screens are
// registered last, on the terminal that SetUp has prepared.
ScreenHarness::ScreenHarness()
{
    ensureApplication();
    SetUp();
    app::registerScreens(terminal());
}

ScreenHarness::~ScreenHarness()
{
    TearDown();
}

void ScreenHarness::signIn(net::Money balance)
{
    shell::Session &s = session();
    s.userName = QStringLiteral("agent1");
    s.apiToken = QStringLiteral("tok");
    s.uid = 1001;
    s.balance.set(balance);
    for (shell::ScreenId game : {shell::ScreenId::Fortune, shell::ScreenId::Joker, shell::ScreenId::Triple})
        s.setEnabled(game, true);
}

void ScreenHarness::enterWheel(const wheel::WheelGame &game, int elapsed)
{
    terminal().switchTo(shell::ScreenId::Lobby);
    http.replyLastOf(QStringLiteral("credit"), R"({"status":true,"credit":500})");
    terminal().games().enter(game.screen);
    QJsonObject reply{{"status", true},
                      {"credit", 500},
                      {"bonus", 2},
                      {"history_bonus", QJsonArray{1, 2, 3}},
                      {"game_play", 700},
                      {"next_draw", "2026-12-22 13:05:00"}};
    // The elapsed and history keys differ by game, so they come from the WheelGame; its history
    // form also decides whether win_position is text or a number.
    reply.insert(game.elapsedKey, elapsed);
    if (game.historyForm == wheel::HistoryForm::Records) {
        reply.insert("win_position", "42");
        reply.insert(game.historyKey, QJsonArray{QJsonObject{{"win_no", 11}, {"draw_time", "13:03"}}});
    } else {
        reply.insert("win_position", 3);
        reply.insert(game.historyKey, QJsonArray{1, 2, 3});
    }
    http.replyLastOf(QStringLiteral("start"), json(reply));
    FUZZ_CHECK(terminal().isCurrent(game.screen));
}

wheel::WheelScreen *ScreenHarness::wheelScreen() const
{
    return dynamic_cast<wheel::WheelScreen *>(terminal_->screen());
}

void ScreenHarness::layStakes(const wheel::WheelGame &game, int count)
{
    // Positions wrap around: on Fortune a count of 12 presses bets 0 to 9, then 0 and 1 again.
    for (int i = 0; i < count; ++i) {
        const QString name = game.screen == shell::ScreenId::Fortune
                                 ? QStringLiteral("fortune2_bet%1").arg(i % 10)
                                 : wheel::joker::cards()[size_t(i % wheel::joker::cards().size())].element;
        display::Element *position = wheel::findElement(root(), name);
        FUZZ_CHECK(position && position->press());
    }
}

// The clock counts milliseconds: with 50 seconds left and a target of 10, it advances by 40000.
// The target must not exceed what is left.
void ScreenHarness::runTo(const wheel::WheelGame &game, int remaining)
{
    const int now = game.state(terminal()).countdown.remaining();
    clock.advance(qint64(now - remaining) * 1000);
}

Books ScreenHarness::books() const
{
    Books b{terminal_->session().balance.value(), {}};
    if (const wheel::WheelScreen *screen = wheelScreen())
        b.stakes = screen->board().stakeList();
    return b;
}

bool ScreenHarness::sessionEnded() const
{
    if (!terminal_->isCurrent(shell::ScreenId::Login))
        return false;
    FUZZ_CHECK(terminal_->session().apiToken.isEmpty() && terminal_->session().balance.value() == net::Money());
    return true;
}

const wheel::WheelGame &ScreenHarness::gameFor(unsigned char selector)
{
    return selector % 2 ? wheel::joker::jokerGame() : wheel::fortune::fortuneGame();
}

QByteArray ScreenHarness::json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The comparison is by type as well as value, so 1 or "true" does not count, nor does a body that
// is not an object.
bool ScreenHarness::statusTrue(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() && document.object().value(QStringLiteral("status")) == QJsonValue(true);
}

}  // namespace terminal::fuzz
