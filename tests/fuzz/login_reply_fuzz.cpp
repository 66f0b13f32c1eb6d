// The `login` reply, delivered to the real login screen after a submit.
// A reply that is not accepted leaves the session as the screen's set-up
// made it; an accepted one reaches the lobby with a usable session.

#include "fuzz_support.h"
#include "screen_harness.h"

#include "platform/display/element.h"
#include "shell/terminal.h"

using terminal::fuzz::ScreenHarness;
using terminal::shell::ScreenId;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ScreenHarness h;
    h.terminal().start();
    FUZZ_CHECK(h.el(QStringLiteral("play_now_btn")).press());
    FUZZ_CHECK(h.el(QStringLiteral("agree_btn")).press());
    h.el(QStringLiteral("username_txt")).setText(QStringLiteral("agent1"));
    h.el(QStringLiteral("password_txt")).setText(QStringLiteral("demo1234"));
    FUZZ_CHECK(h.el(QStringLiteral("submit_btn")).tap());
    const auto before = h.session().balance.value();

    const QByteArray body = terminal::fuzz::bytes(data, size);
    h.http.replyLastOf(QStringLiteral("login"), body);
    h.clock.advance(1500);  // past the version notice's closing delay

    if (h.terminal().isCurrent(ScreenId::Lobby)) {
        FUZZ_CHECK(ScreenHarness::statusTrue(body));
        FUZZ_CHECK(!h.session().apiToken.isEmpty());
    } else {
        FUZZ_CHECK(h.terminal().isCurrent(ScreenId::Login));
        FUZZ_CHECK(h.session().balance.value() == before);
        FUZZ_CHECK(h.session().apiToken.isEmpty());
    }
    return 0;
}
