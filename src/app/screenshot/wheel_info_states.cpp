/*
 * Builds the screenshot states that show the information popup of the Fortune and Joker games,
 * page by page. One static staging per game holds the canned server replies, and addStates turns
 * it into named states whose steps are closures. Building the list touches no terminal: the steps
 * run later, on the Terminal and StagedPlatform handed to them. Each state starts again from the
 * lobby through openPopup and then taps its way on, so it relies on no state shown before it. The
 * closures keep the staging by reference, so it must outlive them.
 */
#include "app/screenshot/wheel_info_states.h"

#include "app/screenshot/screen_states.h"
#include "app/screenshot/staged_platform.h"
#include "app/screenshot/staged_steps.h"
#include "platform/display/element.h"
#include "shell/terminal.h"
#include "wheel/fortune/fortune_info.h"
#include "wheel/joker/joker_info.h"
#include "wheel_info/info_game.h"
#include "wheel_info/text_grid.h"
#include "widgets/calendar.h"

#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QTableView>
#include <QTime>

namespace terminal::app {

using shell::Terminal;

namespace {

// One wheel game's popup, staged: the game entered 40 s before a draw with
// the server's canned replies for every page.
struct InfoStaging {
    // Held by reference, so the info object must live as long as the staging, and one staging
    // cannot be assigned to another.
    const wheel_info::InfoGame &game;
    QString key;
    QString title;
    QString icon;
    // The five replies share one type and are filled by position in the initialisers below, so two
    // of them swapped would still compile and answer each other's requests.
    QByteArray startReply;
    QByteArray summaryReply;
    QByteArray drawTimeReply;
    QByteArray detailsReply;
    QByteArray reportReply;
};

QByteArray fortuneSummary()
{
    // Parallel arrays, one entry per ticket. Index 2 of each reads as ticket 6170318: 120 played,
    // 1080 won, claim "No", result 7. A ticket added or removed must change all the arrays alike,
    // or the later entries no longer belong together. The two tickets of the 13:04:00 draw have no
    // result yet.
    return R"({"status":true,
        "game_id":[6180731,6180722,6170318,6170301,6160944,6160912,6150207,6140555,6130061],
        "game_play":[618,618,617,617,616,616,615,614,613],
        "play":[200,60,120,40,300,20,80,100,50],
        "win":[2700,0,1080,"",0,360,0,900,0],
        "claim":["No","-","No","-","-","Yes","-","No","-"],
        "result":["","","7","2","5","3","8","9","0"],
        "draw_time":["2026-12-22 13:04:00","2026-12-22 13:04:00","2026-12-22 13:02:00","2026-12-22 13:02:00",
                     "2026-12-22 13:00:00","2026-12-22 13:00:00","2026-12-22 12:58:00","2026-12-22 12:56:00",
                     "2026-12-22 12:54:00"],
        "ticket_time":["2026-12-22 13:03:25","2026-12-22 13:03:02","2026-12-22 13:01:11","2026-12-22 13:00:48",
                       "2026-12-22 12:59:30","2026-12-22 12:58:41","2026-12-22 12:57:02","2026-12-22 12:55:19",
                       "2026-12-22 12:53:07"]})";
}

// The same kind of list in another shape: here `data` holds one object per ticket instead of one
// array per field.
QByteArray jokerSummary()
{
    QByteArray records;
    // Columns in order: game id, game play, amount played, win, claim, result. The first row has
    // an empty win and result, as its draw is the coming one.
    const char *rows[][6] = {
        {"22070412", "2207", "110", "", "-", ""},      {"22060388", "2206", "60", "1100", "No", "33-2"},
        {"22050291", "2205", "40", "0", "-", "12"},    {"22040117", "2204", "120", "480", "No", "41"},
        {"22030064", "2203", "30", "0", "-", "23"},    {"22020933", "2202", "90", "810", "Yes", "31-4"},
        {"22010805", "2201", "20", "0", "-", "12"},    {"22000711", "2200", "50", "450", "No", "43"},
    };
    // Matched to `rows` by index. A new row needs a time here, and the loop's limit of 8 raised
    // with it.
    const char *times[] = {"13:04:00", "13:02:00", "13:00:00", "12:58:00", "12:56:00", "12:54:00", "12:52:00",
                           "12:50:00"};
    for (int i = 0; i < 8; ++i) {
        if (i)
            records += ',';
        // Placeholders %2 and %3 stand without quotes, so those two columns must hold plain
        // numbers, while the win is quoted and may be empty. The ticket time is the draw time less
        // 47 s: 13:04:00 gives 13:03:13.
        records += QStringLiteral(R"({"game_id":"%1","game_play":%2,"play":%3,"win":"%4","claim":"%5","result":"%6",
            "draw_time":"2026-12-22 %7","ticket_time":"2026-12-22 %8"})")
                       .arg(rows[i][0], rows[i][1], rows[i][2], rows[i][3], rows[i][4], rows[i][5],
                            QString::fromLatin1(times[i]),
                            QTime::fromString(QString::fromLatin1(times[i]), u"HH:mm:ss").addSecs(-47).toString(u"HH:mm:ss"))
                       .toUtf8();
    }
    return R"({"status":true,"data":[)" + records + "]}";
}

// Gives each result its draw time, newest first: the first is at 13:02:00, the last draw before
// the coming one, and each next one 120 s earlier. Fourteen results thus reach back to 12:36:00.
// The date is fixed while QTime wraps at midnight, so the list must be short enough to stay within
// the day.
QByteArray drawTimes(const QStringList &results)
{
    QByteArray data;
    QTime t(13, 2, 0);
    for (const QString &result : results) {
        if (!data.isEmpty())
            data += ',';
        data += QStringLiteral(R"({"drawtime":"2026-12-22 %1","result":"%2"})").arg(t.toString(u"HH:mm:ss"), result).toUtf8();
        t = t.addSecs(-120);
    }
    return R"({"status":true,"data":[)" + data + "]}";
}

const InfoStaging &fortune()
{
    // The canned pages agree with each other. The bet details add up to 200, the amount played on
    // the first ticket of the summary. In the report 48250 sold, less 39120.5 won and 2412.5
    // commission, leaves 6717. A result such as "4-2" is the number 4 with bonus 2, as in the two
    // history arrays; a bonus of 1 is left out.
    static const InfoStaging staging{
        wheel::fortune::fortuneInfo(), QStringLiteral("fortune"), QStringLiteral("Fortune"), QStringLiteral("Tavrel_Zindo2"),
        R"({"status":true,"credit":"12500.5","win_position":4,"bonus":2,
            "fortune_history":[4,9,0,7,2,2,5,8,1,6],"history_bonus":[2,1,1,5,1,1,3,1,1,10],
            "fortune_time":80,"game_play":618,"next_draw":"2026-12-22 13:04:00"})",
        fortuneSummary(),
        drawTimes({"4-2", "9", "0", "7-5", "2", "2", "5-3", "8", "1", "6-10", "3", "7", "0", "4"}),
        R"({"status":true,"play_details":[5,0,0,40,0,50,0,100,0,5]})",
        R"({"status":true,"from":"2026-12-01","to":"2026-12-22","sale_point":"48250","win_point":"39120.5",
            "commi_point":"2412.5","ntp_point":"6717","operator_point":"6717"})",
    };
    return staging;
}

const InfoStaging &joker()
{
    // The report adds up here too: 31480 less 25904 and 1574 leaves 4002. Change one of these
    // figures and the others must follow.
    static const InfoStaging staging{
        wheel::joker::jokerInfo(), QStringLiteral("joker"), QStringLiteral("Joker"), QStringLiteral("Tavrel_Mirabo2"),
        R"({"status":true,"credit":"12500.5","win_position":"KD","bonus":1,
            "history":[{"win_no":"33","draw_time":"13:02"},{"win_no":"12","draw_time":"13:00"},
                       {"win_no":"41","draw_time":"12:58"},{"win_no":"23","draw_time":"12:56"},
                       {"win_no":"31","draw_time":"12:54"},{"win_no":"12","draw_time":"12:52"},
                       {"win_no":"43","draw_time":"12:50"},{"win_no":"22","draw_time":"12:48"}],
            "history_bonus":[1,4,1,1,2,1,1,1],
            "time":80,"game_play":2207,"next_draw":"2026-12-22 13:04:00"})",
        jokerSummary(),
        drawTimes({"33-2", "12", "41", "23", "31-4", "12", "43", "22", "11", "42-3", "32", "21", "13"}),
        R"({"status":true,"bet_values":[0,0,0,0,0,0,0,0,50,0,0,0,0,0,0,0,0,50,0]})",
        R"({"status":true,"from":"2026-12-01","to":"2026-12-22","sale_point":"31480","win_point":"25904",
            "commi_point":"1574","ntp_point":"4002","operator_point":"4002"})",
    };
    return staging;
}

void tap(Terminal &terminal, const QString &name)
{
    named(terminal, name).tap();
}

// Looked up anew on each call, so no step has to keep an element from an earlier one.
display::Element &popup(Terminal &terminal, const InfoStaging &s)
{
    return named(terminal, s.game.names.popup);
}

// The game entered, the popup opened on Game History.
void openPopup(Terminal &terminal, StagedPlatform &platform, const InfoStaging &s)
{
    // The replies are set after the lobby is up and before the icon is pressed, so that requests
    // made on entering the game or later in the popup find their answer waiting.
    lobby(terminal, platform);
    platform.http.setReply(QStringLiteral("start"), s.startReply);
    platform.http.setReply(QStringLiteral("time"), R"({"seconds":90})");
    platform.http.setReply(QStringLiteral("gamesummary"), s.summaryReply);
    platform.http.setReply(QStringLiteral("drawtime"), s.drawTimeReply);
    platform.http.setReply(QStringLiteral("reprint"), s.detailsReply);
    platform.http.setReply(QStringLiteral("report"), s.reportReply);
    at(terminal, s.icon).press();
    settle(platform);
    // One second of staged time goes by before the info button is tapped, the same wait as in the
    // states of the wheel screens.
    pass(platform, 1000);
    tap(terminal, s.game.names.infoButton);
    settle(platform);
}

// The path is taken from the popup's root, for example "info_gamehistory/showAll_btn". Settling
// after each tap lets the page or reply it brings arrive before the next step looks for it.
void tapInPopup(Terminal &terminal, StagedPlatform &platform, const InfoStaging &s, const QString &path)
{
    popup(terminal, s).at(path).tap();
    settle(platform);
}

// The grid's row selected through its own view, as a press would.
void selectHistoryRow(Terminal &terminal, const InfoStaging &s, int row)
{
    // Without a grid view nothing is selected and the state goes on, so a missing selection shows
    // only in the picture.
    if (QTableView *view = wheel_info::TextGrid::viewIn(popup(terminal, s).at(QStringLiteral("info_gamehistory/history_grid"))))
        view->selectRow(row);
}

// The date picker a page holds open in its slot `slotName`.
widgets::Calendar *openPicker(Terminal &terminal, const InfoStaging &s, const QString &slotName)
{
    // The calendar is a widget embedded in the scene, so it is reached through its proxy among the
    // slot's child items. The first proxy decides: if its widget is not a Calendar the cast gives
    // null, as does a slot with no proxy at all.
    for (QGraphicsItem *item : popup(terminal, s).at(slotName + QStringLiteral("/picker")).childItems()) {
        if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item))
            return qobject_cast<widgets::Calendar *>(proxy->widget());
    }
    return nullptr;
}

// The closures capture `s` itself and not the local `key`, which is used only while the names are
// built. Passing a temporary staging here would leave them dangling.
void addStates(QList<ScreenState> &states, const InfoStaging &s)
{
    const QString &key = s.key;
    states.append({key + QStringLiteral("-info-history"),
                   QStringLiteral("the %1 information popup: unclaimed wins, one selected").arg(s.title),
                   [&s](Terminal &t, StagedPlatform &p) {
                       openPopup(t, p, s);
                       selectHistoryRow(t, s, 0);
                   }});
    states.append({key + QStringLiteral("-info-all"), QStringLiteral("Show All: every ticket of the day"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       openPopup(t, p, s);
                       tapInPopup(t, p, s, QStringLiteral("info_gamehistory/showAll_btn"));
                   }});
    states.append({key + QStringLiteral("-info-results"), QStringLiteral("the results of the login day"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       // The page's own tab is opened first; the view button belongs to that page.
                       openPopup(t, p, s);
                       tapInPopup(t, p, s, QStringLiteral("result_btn"));
                       tapInPopup(t, p, s, QStringLiteral("info_result/view_result"));
                   }});
    states.append({key + QStringLiteral("-info-picker"), QStringLiteral("the results date picker open"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       openPopup(t, p, s);
                       tapInPopup(t, p, s, QStringLiteral("result_btn"));
                       tapInPopup(t, p, s, QStringLiteral("info_result/clander1"));
                   }});
    states.append({key + QStringLiteral("-info-picker-months"), QStringLiteral("the results date picker, its month list open"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       openPopup(t, p, s);
                       tapInPopup(t, p, s, QStringLiteral("result_btn"));
                       tapInPopup(t, p, s, QStringLiteral("info_result/clander1"));
                       // The month list is a combo box inside the embedded calendar, out of reach
                       // of a tap by path, so it is opened on the widget directly. If no calendar
                       // is found, the state ends without the list.
                       if (widgets::Calendar *picker = openPicker(t, s, QStringLiteral("info_result/result_picker")))
                           picker->monthPickerCB()->showPopup();
                   }});
    states.append({key + QStringLiteral("-info-report-picker"), QStringLiteral("the report's to-date picker open"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       openPopup(t, p, s);
                       tapInPopup(t, p, s, QStringLiteral("report_btn"));
                       tapInPopup(t, p, s, QStringLiteral("info_report/calend2"));
                   }});
    states.append({key + QStringLiteral("-info-rules"), QStringLiteral("the rules page"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       openPopup(t, p, s);
                       tapInPopup(t, p, s, QStringLiteral("rules_btn"));
                   }});
    states.append({key + QStringLiteral("-info-report"), QStringLiteral("a sales report over the month"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       openPopup(t, p, s);
                       tapInPopup(t, p, s, QStringLiteral("report_btn"));
                       // The start date goes in before the report is asked for. It is written day
                       // first, so 01/12/2026 is the 2026-12-01 that the canned report gives as
                       // its `from`.
                       named(t, QStringLiteral("fromDate")).setText(QStringLiteral("01/12/2026"));
                       tapInPopup(t, p, s, QStringLiteral("info_report/view_result"));
                   }});
    states.append({key + QStringLiteral("-bet-details"), QStringLiteral("the bet-details window of a ticket"),
                   [&s](Terminal &t, StagedPlatform &p) {
                       openPopup(t, p, s);
                       // The order matters: the full list is shown first, then a row is selected
                       // in it, and only then is the details button tapped, which needs a ticket
                       // to show.
                       tapInPopup(t, p, s, QStringLiteral("info_gamehistory/showAll_btn"));
                       selectHistoryRow(t, s, 0);
                       tapInPopup(t, p, s, QStringLiteral("info_gamehistory/details_btn"));
                   }});
}

}  // namespace

QList<ScreenState> wheelInfoStates()
{
    // Nine states for each game, Fortune's first; the key at the start of each name keeps the two
    // sets apart.
    QList<ScreenState> states;
    addStates(states, fortune());
    addStates(states, joker());
    return states;
}

}  // namespace terminal::app
