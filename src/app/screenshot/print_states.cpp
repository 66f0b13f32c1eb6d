/*
 * Makes each printout state by replaying a screen state and, where that alone doesn't print,
 * tapping the button that does. The base state is looked up by name while the list is built, so a
 * name that is gone from the base list aborts the program then, not when the state is staged.
 */
#include "app/screenshot/print_states.h"

#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_platform.h"
#include "app/screenshot/staged_steps.h"
#include "platform/display/element.h"
#include "shell/terminal.h"

#include <QTableView>

namespace terminal::app {

using shell::Terminal;

namespace {

using Step = std::function<void(Terminal &, StagedPlatform &)>;

// `then` may be empty; the base state must in that case have printed the receipt by itself.
Step after(const QList<ScreenState> &base, const QString &name, Step then)
{
    // The stage function is copied into the new step, which therefore doesn't depend on `base`
    // staying alive.
    for (const ScreenState &state : base)
        if (state.name == name)
            return [first = state.stage, then = std::move(then)](Terminal &t, StagedPlatform &p) {
                first(t, p);
                if (then)
                    then(t, p);
            };
    qFatal("no state %s to print from", qPrintable(name));
}

// The path is relative to the information page, which is found by name wherever it hangs under the
// current screen.
Step tapInPopup(QString path)
{
    return [path = std::move(path)](Terminal &t, StagedPlatform &p) {
        named(t, QStringLiteral("fortune2_info_page")).at(path).tap();
        settle(p);
    };
}

// The reply has to be in place before the tap, because tapInPopup settles the requests straight
// after it.
Step claimFirstRow()
{
    return [](Terminal &t, StagedPlatform &p) {
        // 12500.50 and the first unclaimed win's 540
        p.http.setReply(QStringLiteral("take"), R"({"status":true,"balance":"13040.50"})");
        tapInPopup(QStringLiteral("info_gamehistory/claim"))(t, p);
    };
}

}  // namespace

QList<ScreenState> printStates(const QList<ScreenState> &base)
{
    const auto printout = [&](QString name, QString description, QString from, Step then = {}) {
        return ScreenState{std::move(name), std::move(description), after(base, from, std::move(then)), true};
    };
    return {
        printout(QStringLiteral("print-fortune-ticket"), QStringLiteral("the ticket of a Fortune sale"),
                 QStringLiteral("fortune-ticket")),
        printout(QStringLiteral("print-joker-ticket"), QStringLiteral("the ticket of a Joker sale"),
                 QStringLiteral("joker-ticket")),
        printout(QStringLiteral("print-reprint"), QStringLiteral("a Fortune ticket reprinted from the history"),
                 QStringLiteral("fortune-info-history"), tapInPopup(QStringLiteral("info_gamehistory/reprint"))),
        printout(QStringLiteral("print-report"), QStringLiteral("the sales report over the month"),
                 QStringLiteral("fortune-info-report"), tapInPopup(QStringLiteral("info_report/reportPrint"))),
        printout(QStringLiteral("print-claim"), QStringLiteral("the receipt of a claimed win"),
                 QStringLiteral("fortune-info-history"), claimFirstRow()),
        printout(QStringLiteral("print-triple-slip"), QStringLiteral("the Triple bet slip of a posted board"),
                 QStringLiteral("triple-closed")),
    };
}

}  // namespace terminal::app
