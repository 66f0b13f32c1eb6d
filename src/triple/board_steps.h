#pragma once

#include "triple/bet_post.h"
#include "triple/draw_feed.h"
#include "triple/triple_board.h"

#include <functional>

namespace terminal::net {
class MoneyJournal;
}
namespace terminal::platform {
class HttpClient;
}

namespace terminal::triple {

// Where the bets go and whose they are, read at each post.
struct BetPostTarget {
    QString apiToken;
    QString gameServer;
    quint16 port = kBetPostPort;
    qint64 uid = 0;
};

// Carries out the board's part of the draw feed's steps (opening, closing,
// clearing, the post, the previous bet, the server's balance, the end of the
// draw) and passes every step on to the screen, which shows what changed.
class BoardSteps : public DrawFeedOutput {
public:
    using ChangeHandler = std::function<void(const BoardChange &)>;

    // A staked post goes only once `money` holds it.
    BoardSteps(DrawFeedOutput &screen, TripleBoard &board, platform::HttpClient &http, net::MoneyJournal &money,
               std::function<BetPostTarget()> target, ChangeHandler changed);
    // The feed is made with its output, so it is known only afterwards.
    void setFeed(const DrawFeed *feed) { feed_ = feed; }
    // The last draw's stake, taken at its end.
    qint64 lastDrawStake() const { return lastStake_; }

    void startCountdown(int ticks) override { screen_.startCountdown(ticks); }
    void stopCountdown() override { screen_.stopCountdown(); }
    void startWaitLimit() override { screen_.startWaitLimit(); }
    void stopWaitLimit() override { screen_.stopWaitLimit(); }
    void openBetting(bool resetButtons) override;
    void offerPreviousBet() override;
    void prepareToClose() override { screen_.prepareToClose(); }
    void closeBetting() override;
    std::optional<QString> postBets() override;
    bool refusePostedStake() override;
    void beginDraw() override;
    void setWheelZoomed(bool zoomedIn) override { screen_.setWheelZoomed(zoomedIn); }
    void showBanner(bool heldAtWaitStep) override { screen_.showBanner(heldAtWaitStep); }
    void hideBanner() override { screen_.hideBanner(); }
    void setInfoText(const QString &text) override { screen_.setInfoText(text); }
    void setClockText(const QString &text) override { screen_.setClockText(text); }
    void setClockColour(QRgb colour) override { screen_.setClockColour(colour); }
    void play(Cue cue) override { screen_.play(cue); }
    void hideInfoPage() override { screen_.hideInfoPage(); }
    void showHistory(const History &history, const Digits &last) override { screen_.showHistory(history, last); }
    void rewriteHistoryDigits(const History &history) override { screen_.rewriteHistoryDigits(history); }
    void restWheels(const Digits &last) override { screen_.restWheels(last); }
    void beginWait() override { screen_.beginWait(); }
    void startFreeSpin() override { screen_.startFreeSpin(); }
    void stopFreeSpin() override { screen_.stopFreeSpin(); }
    void startLandingSpin(const AngleNo &result) override { screen_.startLandingSpin(result); }
    void endDraw(const AngleNo &result) override;
    void showWinningCells(const AngleNo &result) override;
    void sendInit() override { screen_.sendInit(); }
    void setBalance(net::Money balance) override;
    void stopOnNetworkError() override;

private:
    void show(const BoardChange &change) { changed_(change); }

    DrawFeedOutput &screen_;
    TripleBoard &board_;
    platform::HttpClient &http_;
    net::MoneyJournal &money_;
    std::function<BetPostTarget()> target_;
    ChangeHandler changed_;
    const DrawFeed *feed_ = nullptr;
    qint64 lastStake_ = 0;
};

}  // namespace terminal::triple
