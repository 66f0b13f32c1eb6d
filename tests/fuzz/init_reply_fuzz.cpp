// The `init` reply on the real Triple screen. Input: one byte choosing when
// the reply comes (before the game server's clock, after it with the draw
// open for bets, or after the screen was left), then the body. A reply the
// screen refuses changes neither the balance nor the board; one it takes
// sets the balance to its credit exactly, and opens betting when the clock
// allows; a reply after leaving changes nothing.

#include "fuzz_support.h"
#include "screen_harness.h"

#include "net/api_reply.h"
#include "platform/display/element.h"
#include "platform/doubles/scripted_socket.h"
#include "shell/terminal.h"
#include "triple/triple_screen.h"

using terminal::fuzz::ScreenHarness;
using terminal::net::Money;
using terminal::shell::ScreenId;
using terminal::triple::DrawFeed;
using terminal::triple::TripleScreen;

namespace {

enum class When { BeforeTheClock, BettingCouldOpen, AfterLeaving };

const QByteArray kInitialStart = R"({"messsage":"initial_start","last_sing_value":7,"last_doub_value":0,)"
                                 R"("last_trip_value":3,"time_left":20})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const When when = When(data[0] % 3);
    const QByteArray body = terminal::fuzz::bytes(data + 1, size - 1);

    ScreenHarness h;
    const Money before = *Money::parse(u"731.25");
    h.signIn(before);
    h.session().gameServerHost = QStringLiteral("game.test");
    h.terminal().switchTo(ScreenId::Triple);
    FUZZ_CHECK(h.terminal().isCurrent(ScreenId::Triple) && h.sockets.last());
    h.sockets.last()->accept();
    const auto &screen = static_cast<const TripleScreen &>(*h.terminal().screen());
    if (when == When::BettingCouldOpen)
        h.sockets.last()->deliver(kInitialStart);
    if (when == When::AfterLeaving) {
        FUZZ_CHECK(h.el(QStringLiteral("close_triple")).tap());
        FUZZ_CHECK(h.terminal().isCurrent(ScreenId::Lobby));
    }

    h.http.replyLastOf(QStringLiteral("init"), body);
    h.clock.advance(500);

    const Money balance = h.session().balance.value();
    if (when == When::AfterLeaving) {
        FUZZ_CHECK(h.terminal().isCurrent(ScreenId::Lobby) && balance == before);
        return 0;
    }
    FUZZ_CHECK(h.terminal().isCurrent(ScreenId::Triple));
    FUZZ_CHECK(screen.board().total() == 0);
    // Betting opening uses up the feed's note of the reply.
    const bool taken = screen.feed().initReceived() || screen.feed().phase() == DrawFeed::Phase::BettingOpen;
    if (!taken) {
        FUZZ_CHECK(balance == before && screen.board().balance() == before);
        FUZZ_CHECK(screen.feed().phase() != DrawFeed::Phase::BettingOpen);
        return 0;
    }
    FUZZ_CHECK(ScreenHarness::statusTrue(body));
    const auto credit = terminal::net::ApiReply::parse(body)->money(QStringLiteral("credit"));
    FUZZ_CHECK(credit && balance == *credit && screen.board().balance() == *credit);
    FUZZ_CHECK(h.el(QStringLiteral("tripple_balance_txt")).text() == credit->toFixed2());
    if (when == When::BettingCouldOpen)
        FUZZ_CHECK(screen.feed().phase() == DrawFeed::Phase::BettingOpen);
    return 0;
}
