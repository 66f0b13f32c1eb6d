// The `bet` reply after a buy on the real wheel screen with real stakes
// (first byte: the game and how many stakes). The reply carries no balance
// the client takes: the stakes were paid when laid, so no reply may change
// the balance; only an accepted ticket empties the board.

#include "fuzz_support.h"
#include "screen_harness.h"

#include "platform/display/element.h"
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
    h.enterWheel(game, 20);
    h.layStakes(game, 1 + (data[0] >> 1) % 6);
    const terminal::fuzz::Books before = h.books();
    FUZZ_CHECK(terminal::wheel::findElement(h.wheelScreen()->root(), game.names.buy)->tap());
    FUZZ_CHECK(h.http.countOf(QStringLiteral("bet")) == 1);

    const QByteArray body = terminal::fuzz::bytes(data + 1, size - 1);
    h.http.replyLastOf(QStringLiteral("bet"), body);
    h.clock.advance(500);

    if (h.sessionEnded())
        return 0;  // "Expired": the login screen starts a new session
    const terminal::fuzz::Books after = h.books();
    FUZZ_CHECK(after.balance == before.balance);
    if (!ScreenHarness::statusTrue(body)) {
        // Refused or unreadable: the game closes, or the stakes stay as laid.
        FUZZ_CHECK(!h.wheelScreen() || after.stakes == before.stakes);
    } else if (h.wheelScreen()) {
        FUZZ_CHECK(h.wheelScreen()->board().total() == terminal::net::Money());
    }
    return 0;
}
