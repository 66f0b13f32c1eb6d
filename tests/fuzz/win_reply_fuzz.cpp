// The `win` reply at 5 seconds on the real wheel screen, with stakes still on
// the board (first byte: the game). Only an accepted result may replace the
// balance; any other reply leaves balance and board as they were.

#include "fuzz_support.h"
#include "screen_harness.h"

#include "shell/terminal.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_screen.h"

using terminal::fuzz::ScreenHarness;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto &game = ScreenHarness::gameFor(data[0]);
    ScreenHarness h;
    h.signIn();
    h.enterWheel(game, 100);  // 20 s left: betting open, no time check to come
    h.layStakes(game, 1 + (data[0] >> 1) % 4);
    h.runTo(game, 5);
    FUZZ_CHECK(h.http.countOf(QStringLiteral("win")) == 1);
    const terminal::fuzz::Books before = h.books();

    const QByteArray body = terminal::fuzz::bytes(data + 1, size - 1);
    h.http.replyLastOf(QStringLiteral("win"), body);
    h.clock.advance(500);

    if (!ScreenHarness::statusTrue(body)) {
        const terminal::fuzz::Books after = h.books();
        FUZZ_CHECK(after.balance == before.balance);
        FUZZ_CHECK(!h.wheelScreen() || after.stakes == before.stakes);
    }
    // The countdown's end and the spin of an accepted result (about 9 s of
    // frames), then the restart delay: the fuzzed result, multiplier and
    // histories are shown.
    h.clock.advance(16000);
    return 0;
}
