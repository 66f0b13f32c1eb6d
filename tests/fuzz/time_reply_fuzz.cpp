// The `time` reply at 30 seconds on the real wheel screen, with stakes on the
// board (first byte: the game). It only moves the clock: whatever it says,
// the balance and the board stay, and the countdown stays within one draw.

#include "fuzz_support.h"
#include "screen_harness.h"

#include "shell/terminal.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_screen.h"
#include "wheel/wheel_state.h"

using terminal::fuzz::ScreenHarness;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto &game = ScreenHarness::gameFor(data[0]);
    ScreenHarness h;
    h.signIn();
    h.enterWheel(game, 80);
    h.layStakes(game, 1 + (data[0] >> 1) % 4);
    h.runTo(game, 30);
    FUZZ_CHECK(h.http.countOf(QStringLiteral("time")) == 1);
    const terminal::fuzz::Books before = h.books();

    const QByteArray body = terminal::fuzz::bytes(data + 1, size - 1);
    h.http.replyLastOf(QStringLiteral("time"), body);
    h.clock.advance(500);

    const terminal::fuzz::Books after = h.books();
    FUZZ_CHECK(after.balance == before.balance);
    FUZZ_CHECK(!h.wheelScreen() || after.stakes == before.stakes);
    const int remaining = game.state(h.terminal()).countdown.remaining();
    FUZZ_CHECK(remaining >= 0 && remaining <= 120);
    return 0;
}
