/*
 * Sits between the draw feed and the screen: a step that concerns the bets first changes the
 * board, then has that change shown, then goes on to the screen. Money steps also pass through the
 * journal, which records a staked post before it is sent and settles it on a refusal or at the end
 * of the draw. The feed must be set after construction for posts to carry its play id.
 */
#include "triple/board_steps.h"

#include "net/money_journal.h"
#include "triple/post_journal.h"

namespace terminal::triple {

BoardSteps::BoardSteps(DrawFeedOutput &screen, TripleBoard &board, platform::HttpClient &http,
                       net::MoneyJournal &money, std::function<BetPostTarget()> target, ChangeHandler changed)
    : screen_(screen), board_(board), http_(http), money_(money), target_(std::move(target)),
      changed_(std::move(changed))
{
}

void BoardSteps::openBetting(bool resetButtons)
{
    show(board_.open(resetButtons));
    screen_.openBetting(resetButtons);
}

void BoardSteps::offerPreviousBet()
{
    show(board_.offerPreviousBet());
    screen_.offerPreviousBet();
}

void BoardSteps::closeBetting()
{
    show(board_.close());
    show(board_.closeWindows());
    // A board with stakes keeps them on display after closing; only an empty one is cleared here.
    if (board_.total() == 0)
        show(board_.clearBoard());
    screen_.closeBetting();
}

// A post with stakes goes only once the journal holds it; the stakes of one
// the journal cannot record go back to the balance at once.
std::optional<QString> BoardSteps::postBets()
{
    const BetPostTarget target = target_();
    // Without a feed the post carries play id 0.
    const qint64 playId = feed_ ? feed_->playId() : 0;
    // Built once, so the journal records the very object that is sent.
    const QJsonObject post = betPostObject(board_, target.apiToken, playId);
    // Stays a no-op for an empty board, which is posted without a journal entry.
    PostOutcome outcome = [](const platform::HttpResult &) {};
    if (board_.total() > 0) {
        QString why;
        auto journaled = journalPost(money_, target.uid, playId, post, &why);
        if (!journaled) {
            // Returning here skips both the transfer and the screen's own step; the caller gets
            // the reason as text.
            show(board_.refundAndClear());
            return net::MoneyJournal::notSent(why);
        }
        outcome = std::move(*journaled);
    }
    postBoard(http_, board_, betPostRequest(post, target.gameServer, target.port), std::move(outcome));
    return screen_.postBets();
}

// The game server refused the post: the journal settles it so, and the board
// no longer counts its stakes as the draw's.
bool BoardSteps::refusePostedStake()
{
    settleTriplePosts(money_, PostVerdict::NotAccepted);
    return board_.refusePostedStake();
}

void BoardSteps::beginDraw()
{
    show(board_.refundAndClear());
    screen_.beginDraw();
}

void BoardSteps::endDraw(const AngleNo &result)
{
    settleTriplePosts(money_, PostVerdict::DrawResult);
    lastStake_ = board_.takeDrawStake();
    // takeDrawStake hands back an amount, not a change, so the refresh of the totals is requested
    // by hand.
    BoardChange totals;
    totals.totals = true;
    show(totals);
    // A draw with neither a stake nor a win leaves just the info button.
    if (lastStake_ > 0 || result.win > net::Money())
        show(board_.offerPreviousAfterSpin());
    else
        show(board_.infoOnlyAfterSpin());
    screen_.endDraw(result);
}

void BoardSteps::showWinningCells(const AngleNo &result)
{
    show(board_.highlightResult(result.result));
    screen_.showWinningCells(result);
}

void BoardSteps::setBalance(net::Money balance)
{
    show(board_.takeServerBalance(balance));
    // The screen gets the balance the board holds after taking the server's, not the raw argument.
    screen_.setBalance(board_.balance());
}

void BoardSteps::stopOnNetworkError()
{
    show(board_.close());
    screen_.stopOnNetworkError();
}

}  // namespace terminal::triple
