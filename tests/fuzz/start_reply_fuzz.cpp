// The `start` reply after a wheel-game icon on the real lobby (first byte:
// Fortune or Joker). A reply that is not accepted starts no countdown,
// shows no game and keeps the balance (or ends the session); an accepted one runs the screen on.

#include "fuzz_support.h"
#include "screen_harness.h"

#include "shell/terminal.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"

using terminal::fuzz::ScreenHarness;
using terminal::shell::ScreenId;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto &game = ScreenHarness::gameFor(data[0]);
    ScreenHarness h;
    h.signIn();
    h.terminal().switchTo(ScreenId::Lobby);
    h.http.replyLastOf(QStringLiteral("credit"), R"({"status":true,"credit":500})");
    const auto before = h.session().balance.value();
    h.terminal().games().enter(game.screen);

    const QByteArray body = terminal::fuzz::bytes(data + 1, size - 1);
    h.http.replyLastOf(QStringLiteral("start"), body);

    if (!ScreenHarness::statusTrue(body)) {
        FUZZ_CHECK(!h.terminal().isCurrent(game.screen));
        FUZZ_CHECK(!game.state(h.terminal()).countdown.isRunning());
        FUZZ_CHECK(h.sessionEnded() || h.session().balance.value() == before);
    }
    const int remaining = game.state(h.terminal()).countdown.remaining();
    FUZZ_CHECK(remaining >= 0 && remaining <= 120);
    // The screen set up from the fuzzed draw state, through a few ticks.
    h.clock.advance(3000);
    return 0;
}
