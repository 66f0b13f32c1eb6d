#include "live_terminal.h"

#include "platform/display/element.h"
#include "platform/sound_cue.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/joker/joker_game.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"
#include "wheel_info/info_game.h"
#include "wheel_info/text_grid.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace terminal::integration {
namespace {

using display::PointerEvent;
using shell::ScreenId;

// The information popup of both wheel games against the stand-in's books:
// tickets bought, a draw won, the win found in the history and claimed, the
// day's results and the report fetched.
class WheelInfoFlow : public LiveTerminalTest {
protected:
    // Keeps the address of the game passed in, so that object must outlive the test. The popup's
    // description is looked up by the game's screen, which ties the two together.
    void signInAndEnter(const wheel::WheelGame &game, const char *icon)
    {
        game_ = &game;
        info_ = wheel_info::infoGameOf(game.screen);
        openLoginForm();
        submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
        ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
        ASSERT_TRUE(el(QString::fromLatin1(icon)).press());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(terminal().isCurrent(game.screen));
    }
    int remaining() { return game_->state(terminal()).countdown.remaining(); }
    QString balanceShown() { return el(game_->names.balance).text(); }
    QString booksBalanceText() { return booksBalance(kPlayer.uid).toFixed2(); }

    void tap(const QString &name) { ASSERT_TRUE(el(name).tap()) << name.toStdString(); }
    // Press and release are sent separately here, where tap() sends one call; the release keeps
    // the element from staying held for the next step.
    void press(const QString &name)
    {
        ASSERT_TRUE(el(name).press()) << name.toStdString();
        el(name).release();
    }
    void buy()
    {
        tap(game_->names.buy);
        ASSERT_TRUE(settle());
    }
    // The draw to its end, the spin and the restart delay: betting is open again.
    void playTheDraw(standin::Game game, int result)
    {
        // An empty string means the result was accepted. It has to be set before the countdown
        // runs out.
        ASSERT_EQ(standin().chooseNextResult(game, result, 1), QString());
        // Seconds to milliseconds in 64 bits: 60 s left advances the clocks by 60000 ms.
        ASSERT_TRUE(advance(qint64(remaining()) * 1000));
        // The spin is followed a frame at a time until the wheel-stop cue has been played; the cap
        // of 1000 frames keeps a missing cue from looping forever.
        for (int frame = 0; frame < 1000 && !client().sound.playedCue(platform::SoundCue::WheelStop); ++frame)
            ASSERT_TRUE(advance(platform::Clock::kFrameIntervalMs));
        ASSERT_TRUE(advance(3000));
    }
    display::Element &popupEl(const QString &path) { return el(info_->names.popup).at(path); }
    QTableView &grid(const QString &path)
    {
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so do not
        // compile in a function that returns a reference.
        QTableView *view = wheel_info::TextGrid::viewIn(popupEl(path));
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Cell texts from the top row down, in the model's own order; a grid with no rows gives an
    // empty list.
    static QStringList column(QTableView &view, int column)
    {
        QStringList texts;
        for (int r = 0; r < view.model()->rowCount(); ++r)
            texts.append(view.model()->index(r, column).data().toString());
        return texts;
    }
    void openPopup()
    {
        tap(info_->names.infoButton);
        ASSERT_TRUE(settle());
    }
    void closePopup() { ASSERT_TRUE(popupEl(QStringLiteral("close_btn")).tap()); }

    const wheel::WheelGame *game_ = nullptr;
    const wheel_info::InfoGame *info_ = nullptr;
};

TEST_F(WheelInfoFlow, FortuneWinClaimedFromTheClaimBoxThenResultsAndReport)
{
    signInAndEnter(wheel::fortune::fortuneGame(), "Tavrel_Zindo2");
    // The coin is chosen once and stays chosen for both tickets: 10 on 3 and 10 on 5, the 20
    // points taken off in the balance check below.
    tap(QStringLiteral("fortune_coin_10"));
    press(QStringLiteral("fortune2_bet3"));
    buy();
    press(QStringLiteral("fortune2_bet5"));
    buy();
    const standin::Agent &agent = *standin().books().agent(kPlayer.uid);
    const auto tickets = standin().books().tickets(agent, standin::Game::Fortune, kTestDay, kTestDay);
    ASSERT_EQ(tickets.size(), 2u);
    playTheDraw(standin::Game::Fortune, 3);
    // Picks the ticket by its stake on 3, so the test does not depend on the order in which the
    // books list the two.
    const standin::Ticket *winner = tickets.front()->stakes.value(3) > 0 ? tickets.front() : tickets.back();
    ASSERT_GT(standin().books().winOf(*winner), 0);
    const QString winnerId = QString::number(winner->id);

    // The default view lists the one unclaimed win.
    openPopup();
    QTableView &history = grid(QStringLiteral("info_gamehistory/history_grid"));
    EXPECT_EQ(column(history, 0), QStringList{winnerId});
    EXPECT_EQ(column(history, 5), QStringList{QStringLiteral("3X")});
    EXPECT_EQ(column(history, 3), QStringList{QString::number(standin().books().winOf(*winner))});
    ASSERT_TRUE(popupEl(QStringLiteral("info_gamehistory/showAll_btn")).tap());
    // The losing ticket now shows beside the winner, so two rows.
    EXPECT_EQ(history.model()->rowCount(), 2);

    // Claimed from the claim box with the id as the agent would type it.
    closePopup();
    el(info_->names.claimBox).setText(winnerId);
    // Counted before the claim and checked before the popup is reopened, so the one extra request
    // comes from the claim and not from the opening.
    const int summaries = client().http.count(QStringLiteral("gamesummary"));
    tap(info_->names.claimButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(el(game_->names.message).text(), QStringLiteral("Win Added Successfully"));
    EXPECT_TRUE(client().sound.playedCue(platform::SoundCue::TicketDone));
    EXPECT_EQ(balanceShown(), booksBalanceText());
    EXPECT_EQ(booksBalance(kPlayer.uid), net::Money::points(5000 - 20 + standin().books().winOf(*winner)));
    EXPECT_EQ(client().http.count(QStringLiteral("gamesummary")), summaries + 1);
    openPopup();
    // The losing ticket is still in the books, so no rows means both that the claimed win is gone
    // and that the reopened popup is back on its default view.
    EXPECT_EQ(grid(QStringLiteral("info_gamehistory/history_grid")).model()->rowCount(), 0);

    // The day's results, newest first, and the report of the day.
    ASSERT_TRUE(popupEl(QStringLiteral("result_btn")).tap());
    ASSERT_TRUE(popupEl(QStringLiteral("info_result/view_result")).tap());
    ASSERT_TRUE(settle());
    QTableView &results = grid(QStringLiteral("info_result/result_grid"));
    ASSERT_GE(results.model()->rowCount(), 1);
    EXPECT_EQ(results.model()->index(0, 1).data().toString(), QStringLiteral("3X"));
    EXPECT_TRUE(results.model()->index(0, 0).data().toString().startsWith(QStringLiteral("05/03/2024 ")));

    ASSERT_TRUE(popupEl(QStringLiteral("report_btn")).tap());
    ASSERT_TRUE(popupEl(QStringLiteral("info_report/view_result")).tap());
    ASSERT_TRUE(settle());
    QTableView &report = grid(QStringLiteral("info_report/report_grid"));
    ASSERT_EQ(report.model()->rowCount(), 1);
    EXPECT_EQ(report.model()->index(0, 0).data().toString(), QStringLiteral("05/03/2024"));
    // Cells are parsed into amounts, so the check compares values and not how they are written.
    EXPECT_EQ(net::Money::parse(report.model()->index(0, 2).data().toString()), net::Money::points(20));
    EXPECT_EQ(net::Money::parse(report.model()->index(0, 3).data().toString()),
              net::Money::points(standin().books().winOf(*winner)));
}

TEST_F(WheelInfoFlow, JokerWinTakenWithClaimAll)
{
    signInAndEnter(wheel::joker::jokerGame(), "Tavrel_Mirabo2");
    press(QStringLiteral("jokerCoin_10"));
    press(QStringLiteral("spades_queen"));
    buy();
    // 22 is the result that pays the queen of spades staked above, as the positive win and the
    // history's "Q SX" confirm.
    playTheDraw(standin::Game::Joker, 22);
    const standin::Agent &agent = *standin().books().agent(kPlayer.uid);
    const auto tickets = standin().books().tickets(agent, standin::Game::Joker, kTestDay, kTestDay);
    ASSERT_EQ(tickets.size(), 1u);
    const qint64 win = standin().books().winOf(*tickets.front());
    ASSERT_GT(win, 0);

    openPopup();
    QTableView &history = grid(QStringLiteral("info_gamehistory/history_grid"));
    EXPECT_EQ(column(history, 0), QStringList{QString::number(tickets.front()->id)});
    EXPECT_EQ(column(history, 5), QStringList{QStringLiteral("Q SX")});

    ASSERT_TRUE(popupEl(QStringLiteral("info_gamehistory/claimAll_btn")).tap());
    ASSERT_TRUE(settle());
    // A claim made inside the popup is answered in the popup's own text, while the claim box
    // answers in the game's message line.
    EXPECT_EQ(popupEl(QStringLiteral("info_txt")).text(), QStringLiteral("Win Added Successfully"));
    EXPECT_EQ(booksBalance(kPlayer.uid), net::Money::points(5000 - 10 + win));
    EXPECT_EQ(balanceShown(), booksBalanceText());
    EXPECT_EQ(history.model()->rowCount(), 0);  // the refreshed history has no open win

    // A second claim of the same ticket is the server's refusal, shown as it says.
    closePopup();
    el(info_->names.claimBox).setText(QString::number(tickets.front()->id));
    tap(info_->names.claimButton);
    ASSERT_TRUE(settle());
    // Only a non-empty message other than the success text is required, which leaves the wording
    // to the server.
    EXPECT_NE(el(game_->names.message).text(), QStringLiteral("Win Added Successfully"));
    EXPECT_FALSE(el(game_->names.message).text().isEmpty());
    EXPECT_EQ(balanceShown(), booksBalanceText());
}

// A claim whose reply is lost sends the agent to the lobby not knowing; the
// next entry settles it from the history's Claim column and says so once.
struct LostClaim {
    const char *name;
    standin::Fault fault;
    bool paid;  // the stand-in paid before the reply was lost
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LostClaim; failures then print the row's name instead of its bytes.
void PrintTo(const LostClaim &c, std::ostream *os) { *os << c.name; }

class LostClaims : public WheelInfoFlow, public ::testing::WithParamInterface<LostClaim> {};

TEST_P(LostClaims, TheNextEntrySettlesTheClaimFromTheClaimColumn)
{
    signInAndEnter(wheel::fortune::fortuneGame(), "Tavrel_Zindo2");
    tap(QStringLiteral("fortune_coin_10"));
    press(QStringLiteral("fortune2_bet3"));
    buy();
    playTheDraw(standin::Game::Fortune, 3);
    const standin::Agent &agent = *standin().books().agent(kPlayer.uid);
    const standin::Ticket *ticket = standin().books().tickets(agent, standin::Game::Fortune, kTestDay, kTestDay).front();
    const QString id = QString::number(ticket->id);

    // Set after the purchase and the draw, and only for "take", so the claim is the request that
    // meets the fault.
    standin().faults().inject(QStringLiteral("take"), GetParam().fault);
    el(info_->names.claimBox).setText(id);
    // Read before the tap because the later message quotes the claim's time, and settling may move
    // the clock on.
    const QDateTime claimedAt = client().clock.now();
    tap(info_->names.claimButton);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << "the lost reply closes the game";
    // Confirms on the server's side that the fault struck where the row says: the ticket is
    // claimed only if payment came before the loss.
    ASSERT_EQ(standin().books().ticket(agent, standin::Game::Fortune, ticket->id)->claimed, GetParam().paid);

    // The agent is still signed in, so the icon alone leads back, and the game and popup
    // descriptions set earlier still apply.
    ASSERT_TRUE(el(QStringLiteral("Tavrel_Zindo2")).press());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Fortune));
    // For a claim at 10:05 on ticket 7 that was paid, the text would be "Claim of 10:05 for ticket
    // 7 was paid".
    EXPECT_EQ(el(game_->names.message).text(), QStringLiteral("Claim of %1 for ticket %2 %3")
                                                   .arg(claimedAt.toString(QStringLiteral("HH:mm")), id,
                                                        GetParam().paid ? "was paid" : "was not paid"));
    const auto rows = client().journal.rows();
    ASSERT_FALSE(rows.empty());
    // The settlement must be the newest journal row, so nothing may be logged after it on entry.
    EXPECT_EQ(rows.back().entry.kind, platform::JournalEntry::Kind::Settled);
    EXPECT_EQ(rows.back().entry.verb, QStringLiteral("take"));
    EXPECT_EQ(rows.back().entry.status, GetParam().paid ? QStringLiteral("paid") : QStringLiteral("not paid"));
}

const LostClaim kLostClaims[] = {
    {"paidThenDropped", standin::Fault::dropAfterAnswer(), true},
    {"droppedUnread", standin::Fault::dropBeforeReply(), false},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LostClaims, ::testing::ValuesIn(kLostClaims),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::integration
