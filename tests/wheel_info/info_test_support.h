/*
 * Runs the information piece on a bare game screen, so that tests can drive it without the rest of
 * a game. The fixture starts in the lobby; enter() registers a factory for the game's screen and
 * switches to it, and the host screen then builds the piece, tells it whether betting is open and
 * enters it. Calls the piece makes to its host end up in HostLog, which the fixture owns. The
 * element and table helpers resolve paths through the entered game's names, so they need enter()
 * first.
 */
#pragma once

#include "info_games.h"
#include "terminal_fixture.h"

#include "net/money.h"
#include "platform/display/element.h"
#include "platform/sound_cue.h"
#include "wheel_info/info_game.h"
#include "wheel_info/text_grid.h"
#include "wheel_info/wheel_info.h"
#include "widgets/calendar.h"

#include <QAbstractItemModel>
#include <QTableView>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace terminal::wheel_info::testing {

// What the piece told its game screen.
struct HostLog {
    QStringList mainMessages;
    QList<net::Money> balances;
    int closes = 0;
    // With no messages the index is -1, for which value() returns an empty text instead of
    // failing.
    QString mainMessage() const { return mainMessages.value(mainMessages.size() - 1); }
};

// A game screen that holds only the information piece: betting is open or
// closed as the test says, and the hooks are logged.
class InfoHostScreen : public shell::Screen {
public:
    // The hooks hold `log` and `terminal` by reference, so both must still exist whenever the
    // piece calls back.
    InfoHostScreen(shell::Terminal &terminal, const InfoGame &game, HostLog &log, bool bettingOpenAtEntry)
        : Screen(terminal, game.screen), bettingOpenAtEntry_(bettingOpenAtEntry)
    {
        auto *root = new display::Element(QStringLiteral("host"));
        root->setSize({1366, 768});
        setRoot(root);
        // Designated initialisers must follow the order in which WheelInfoHooks declares its
        // members.
        WheelInfoHooks hooks{.showMessage = [&log](const QString &text) { log.mainMessages.append(text); },
                             .balanceChanged = [&log, &terminal](net::Money balance) {
                                 // The session's balance is updated as well as logged, so code
                                 // that reads the session sees the new value too.
                                 terminal.session().balance.set(balance);
                                 log.balances.append(balance);
                             },
                             .closeGame = [&log, &terminal] {
                                 // Closing really leaves for the lobby, so a test can check both
                                 // the count and the screen change.
                                 ++log.closes;
                                 terminal.switchTo(shell::ScreenId::Lobby);
                             }};
        // Built after setRoot because the piece is handed the root element.
        info = std::make_unique<WheelInfo>(*this, terminal, game, *root, std::move(hooks));
    }
    void setUp() override
    {
        // The betting state has to be set before enter(), or the piece would enter without the
        // state the test asked for.
        info->setBettingOpen(bettingOpenAtEntry_);
        info->enter();
    }

    std::unique_ptr<WheelInfo> info;

private:
    bool bettingOpenAtEntry_;
};

class InfoFixture : public terminal::testing::TerminalFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first; session() and terminal() are used right after it.
        TerminalFixture::SetUp();
        // The day matches the dates in the sample tickets, and the day and month texts below must
        // agree with it.
        session().today = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        session().currentDay = QStringLiteral("05");
        session().currentMonth = QStringLiteral("03");
        session().balance.set(net::Money::points(500));
        session().printEnabled = true;
        terminal().switchTo(shell::ScreenId::Lobby);
    }

    // Enters the game's screen; its set-up sends the first `gamesummary`.
    void enter(const InfoGame &game, bool bettingOpen = true)
    {
        // Kept before the switch so that path lookups already use the right names.
        game_ = &game;
        // The factory keeps a reference to the game, so pass one that outlives the terminal's use
        // of it, not a temporary.
        terminal().registerScreen(game.screen, [this, &game, bettingOpen](shell::Terminal &t) {
            auto screen = std::make_unique<InfoHostScreen>(t, game, log, bettingOpen);
            // The raw pointer is taken before the move below, which leaves `screen` empty. The
            // fixture does not own the host.
            host_ = screen.get();
            // The conversion is spelled out so that the lambda returns a pointer to the base
            // class.
            return std::unique_ptr<shell::Screen>(std::move(screen));
        });
        terminal().switchTo(game.screen);
    }
    // Enters, answers the first history request and opens the popup.
    void enterAndOpen(const InfoGame &game)
    {
        enter(game);
        // A false status reads as no data, so the popup opens without tickets from this first
        // request.
        http.replyLastOf("gamesummary", R"({"status":false})");
        screenEl(game.names.infoButton).tap();
    }

    WheelInfo &info() { return *host_->info; }
    const InfoGame &game() const { return *game_; }
    // An element of the piece on the game screen, by path from its layout root.
    display::Element &screenEl(const QString &path) { return el(game_->names.layout + u'/' + path); }
    // Popup paths are nested: layout, then popup, then the given path.
    display::Element &popupEl(const QString &path) { return screenEl(game_->names.popup + u'/' + path); }
    display::Element &popup() { return screenEl(game_->names.popup); }
    QString popupMessage() { return popupEl(QStringLiteral("info_txt")).text(); }

    QTableView &view(display::Element &slot)
    {
        QTableView *found = TextGrid::viewIn(slot);
        EXPECT_NE(found, nullptr) << slot.name().toStdString();
        return *found;
    }
    QTableView &historyView() { return view(popupEl(QStringLiteral("info_gamehistory/history_grid"))); }
    QTableView &resultsView() { return view(popupEl(QStringLiteral("info_result/result_grid"))); }
    QTableView &reportView() { return view(popupEl(QStringLiteral("info_report/report_grid"))); }
    // The bet details lie directly under the layout, not in the popup, hence screenEl.
    QTableView &detailsView() { return view(screenEl(game_->names.betDetails + QStringLiteral("/result_grid"))); }
    static int rows(QTableView &view) { return view.model()->rowCount(); }
    static QString cell(QTableView &view, int row, int column)
    {
        return view.model()->index(row, column).data().toString();
    }
    // Texts from the top row down, so a test can compare a whole column, order included, in one
    // step.
    static QStringList column(QTableView &view, int column)
    {
        QStringList texts;
        for (int r = 0; r < rows(view); ++r)
            texts.append(cell(view, r, column));
        return texts;
    }

    HostLog log;

private:
    const InfoGame *game_ = nullptr;
    // Null until the factory in enter() has run; info() depends on it.
    InfoHostScreen *host_ = nullptr;
};

// Three tickets in each game's shape: an unclaimed win past 2^53, a claimed
// win and an open loss.
inline QByteArray threeTickets(const InfoGame &game)
{
    // Both branches carry the same tickets, so expectations can be shared by the two games apart
    // from the result texts. The last win is the text "0", mixing text and number amounts in one
    // reply.
    if (game.summaryShape == SummaryShape::Lists) {
        return R"({"status":true,"game_id":[9007199254740993,12,13],"game_play":[700,701,702],
            "play":[30,20,10],"win":[90,45,"0"],"claim":["No","Yes","No"],"result":["7","3",""],
            "draw_time":["2024-03-05 13:05:00","2024-03-05 09:05:00","2024-03-05 12:00:00"],
            "ticket_time":["2024-03-05 13:04:10","2024-03-05 09:03:00","2024-03-05 11:59:00"]})";
    }
    return R"({"status":true,"data":[
        {"game_id":9007199254740993,"game_play":700,"play":30,"win":90,"claim":"No","result":"22 2x",
         "draw_time":"2024-03-05 13:05:00","ticket_time":"2024-03-05 13:04:10"},
        {"game_id":12,"game_play":701,"play":20,"win":45,"claim":"Yes","result":"41",
         "draw_time":"2024-03-05 09:05:00","ticket_time":"2024-03-05 09:03:00"},
        {"game_id":13,"game_play":702,"play":10,"win":"0","claim":"No","result":"",
         "draw_time":"2024-03-05 12:00:00","ticket_time":"2024-03-05 11:59:00"}]})";
}

// For tests that loop over the games; it stores addresses, so the objects behind them must last as
// long as the array.
inline const InfoGame *const kBothGames[] = {&fortuneInfo(), &jokerInfo()};

}  // namespace terminal::wheel_info::testing
