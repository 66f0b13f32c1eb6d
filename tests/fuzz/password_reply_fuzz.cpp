// The `changepassword` reply in the real lobby's dialog: no reply touches
// the balance, and only an accepted one keeps the change button disarmed.

#include "fuzz_support.h"
#include "screen_harness.h"

#include "platform/display/element.h"
#include "shell/terminal.h"

using terminal::display::PointerEvent;
using terminal::fuzz::ScreenHarness;
using terminal::shell::ScreenId;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ScreenHarness h;
    h.signIn();
    h.terminal().switchTo(ScreenId::Lobby);
    h.http.replyLastOf(QStringLiteral("credit"), R"({"status":true,"credit":500})");
    // Read after the credit reply, so any balance that reply sets belongs to the baseline.
    const auto before = h.session().balance.value();
    FUZZ_CHECK(h.el(QStringLiteral("changePwd")).tap());
    for (const char *field : {"crntpassword", "newpassword", "confirmpassword"})
        h.el(QStringLiteral("changePwd_bg/") + QLatin1String(field)).setText(QStringLiteral("s3cret"));
    auto &change = h.el(QStringLiteral("changePwd_bg/changepassword_btn"));
    FUZZ_CHECK(change.press());
    // The press itself must disarm the button; otherwise the last check could not tell an accepted
    // reply from a press that did nothing.
    FUZZ_CHECK(!change.isArmed(PointerEvent::Press));

    const QByteArray body = terminal::fuzz::bytes(data, size);
    h.http.replyLastOf(QStringLiteral("changepassword"), body);
    h.clock.advance(500);

    FUZZ_CHECK(h.terminal().isCurrent(ScreenId::Lobby));
    FUZZ_CHECK(h.session().balance.value() == before);
    // Checks both directions: a boolean true status must leave the button disarmed, while anything
    // else, such as an empty body or the string "true", must arm it again.
    FUZZ_CHECK(change.isArmed(PointerEvent::Press) == !ScreenHarness::statusTrue(body));
    return 0;
}
