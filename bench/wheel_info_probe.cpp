// Figures of the wheel games' information popup, each beside a baseline
// measured in the same run, as medians of alternating runs:
//  - a `gamesummary` reply of 1000 tickets taken (parsed, filtered) and shown
//    in the history grid (its view painted), beside the same path with an
//    empty list;
//  - opening the popup to its first painted frame of the stage, beside a
//    repaint of the same game screen with the popup closed.
//   wheel_info_probe [--runs N]
#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_steps.h"
#include "app/screenshot/staged_terminal.h"
#include "platform/display/element.h"
#include "platform/display/render.h"
#include "wheel_info/text_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace terminal::bench {
namespace {

using app::StagedTerminal;

// Takes its samples by value, so sorting leaves the caller's order alone. An even count averages
// the middle two: 1, 2, 3, 4 gives 2.5. There must be at least one sample.
double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// A day of 1000 tickets in the Fortune shape, one in three an unclaimed win.
QByteArray thousandTickets()
{
    QJsonArray ids, plays, draws, stakes, wins, claims, results, drawTimes, ticketTimes;
    for (int i = 0; i < 1000; ++i) {
        // The ids start at 2^53 + 1, the first whole number a double can't hold, so they are
        // appended as 64-bit integers.
        ids.append(qint64(9007199254740993) + i);
        plays.append(600 + i / 10);
        stakes.append(10 + i % 90);
        // The win and the claim use the same test, so tickets 0, 3, 6 and so on up to 999 are the
        // unclaimed wins, 334 in all.
        wins.append(i % 3 == 0 ? 90 : 0);
        claims.append(i % 3 == 0 ? "No" : "-");
        results.append(QString::number(i % 10));
        drawTimes.append("2026-12-22 13:04:00");
        ticketTimes.append("2026-12-22 13:03:12");
    }
    const QJsonObject reply{{"status", true},      {"game_id", ids},       {"game_play", plays},
                            {"play", stakes},      {"win", wins},          {"claim", claims},
                            {"result", results},   {"draw_time", drawTimes}, {"ticket_time", ticketTimes}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Has the same keys as the full reply, with empty lists, so that the baseline differs only in the
// number of tickets.
QByteArray noTickets()
{
    return R"({"status":true,"game_id":[],"game_play":[],"play":[],"win":[],"claim":[],"result":[],
               "draw_time":[],"ticket_time":[]})";
}

struct Figure {
    const char *what;
    std::vector<double> measured, baseline;
};

void report(const Figure &f)
{
    const double m = median(f.measured), b = median(f.baseline);
    // A baseline of zero prints a ratio of 0 instead of dividing by it.
    std::printf("%-44s median %8.3f ms   baseline %8.3f ms   ratio %6.2f   (%zu runs)\n", f.what, m, b,
                b > 0 ? m / b : 0.0, f.measured.size());
}

}  // namespace
}  // namespace terminal::bench

int main(int argc, char **argv)
{
    using namespace terminal;
    using namespace terminal::bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    const int runs = args.indexOf(QStringLiteral("--runs")) > 0
                         ? args.value(args.indexOf(QStringLiteral("--runs")) + 1).toInt()
                         : 31;

    StagedTerminal staged;
    // The name must be that of a known state, as the optional is dereferenced straight away. It
    // leaves the popup open on its history page, where the controls below are looked up.
    staged.stage(*app::findScreenState(QStringLiteral("fortune-info-history")));
    shell::Terminal &t = staged.terminal();
    app::StagedPlatform &p = staged.platform();
    display::Element &popup = app::named(t, QStringLiteral("fortune2_info_page"));
    display::Element &load = popup.at(QStringLiteral("info_gamehistory/loadvalues_btn"));
    QTableView *view = wheel_info::TextGrid::viewIn(popup.at(QStringLiteral("info_gamehistory/history_grid")));
    QImage gridImage(view->size(), QImage::Format_ARGB32_Premultiplied);

    const QByteArray many = thousandTickets();
    const QByteArray none = noTickets();
    // Times the whole path: the reply is put in place, the button asks for it, settling delivers
    // it, and the view is painted into an image. Painting directly makes sure the grid's drawing
    // falls inside the timing.
    const auto showReply = [&](const QByteArray &body) {
        return timeMs([&] {
            p.http.setReply(QStringLiteral("gamesummary"), body);
            load.tap();
            app::settle(p);
            view->render(&gridImage);
        });
    };
    Figure history{"1000-ticket history shown in the grid", {}, {}};
    showReply(many);  // warm the caches once
    for (int i = 0; i < runs; ++i) {
        // Full and empty replies alternate. The empty one comes last in each round, so the grid
        // must have no rows after the loop, which shows that old tickets are cleared.
        history.measured.push_back(showReply(many));
        history.baseline.push_back(showReply(none));
    }
    if (view->model()->rowCount() != 0) {
        std::fprintf(stderr, "the empty list left rows behind\n");
        return 1;
    }
    // The full list is shown once more, untimed, because the loop ended on the empty one. Only the
    // unclaimed wins may remain: 999 / 3 + 1 = 334.
    showReply(many);
    if (view->model()->rowCount() != 334) {
        std::fprintf(stderr, "expected 334 unclaimed wins, the grid shows %d\n", view->model()->rowCount());
        return 1;
    }

    display::Element &infoButton = app::named(t, QStringLiteral("fortune2_info_btn"));
    display::Element &close = popup.at(QStringLiteral("close_btn"));
    Figure opening{"opening the popup to its first painted frame", {}, {}};
    for (int i = 0; i < runs; ++i) {
        // The popup is open at the start of each round, first from the staging and then from the
        // round before. Closing it is left out of both timings.
        close.tap();
        opening.baseline.push_back(timeMs([&] { display::renderStage(t.stage()); }));
        // Covers the tap, the replies it needs and one painted frame. The baseline just above
        // paints the same stage with the popup closed, so the ratio shows what opening adds.
        opening.measured.push_back(timeMs([&] {
            infoButton.tap();
            app::settle(p);
            display::renderStage(t.stage());
        }));
        if (!popup.isVisible()) {
            std::fprintf(stderr, "the popup did not open\n");
            return 1;
        }
    }
    report(history);
    report(opening);
    return 0;
}
