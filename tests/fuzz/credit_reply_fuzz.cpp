// The `credit` reply on the real lobby: only an accepted reply with a
// readable credit replaces the balance, and the text always shows it.

#include "fuzz_support.h"
#include "screen_harness.h"

#include "platform/display/element.h"
#include "shell/terminal.h"

using terminal::fuzz::ScreenHarness;
using terminal::shell::ScreenId;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ScreenHarness h;
    h.signIn(*terminal::net::Money::parse(u"7.5"));
    h.terminal().switchTo(ScreenId::Lobby);
    const auto before = h.session().balance.value();

    const QByteArray body = terminal::fuzz::bytes(data, size);
    h.http.replyLastOf(QStringLiteral("credit"), body);
    h.clock.advance(500);

    FUZZ_CHECK(h.terminal().isCurrent(ScreenId::Lobby));
    if (!ScreenHarness::statusTrue(body))
        FUZZ_CHECK(h.session().balance.value() == before);
    FUZZ_CHECK(h.el(QStringLiteral("balance_txt")).text() == h.session().balance.value().toPlainString());
    return 0;
}
