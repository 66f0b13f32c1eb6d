#pragma once

#include "game/countdown.h"
#include "game/visit.h"
#include "shell/screen.h"
#include "shell/screen_context.h"
#include "triple/bet_post.h"
#include "triple/draw_feed.h"
#include "triple/info_page.h"
#include "triple/landing_spin.h"
#include "triple/triple_board.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace terminal::platform {
class TextSocket;
class Timer;
}
namespace terminal::shell {
class BalanceText;
}

namespace terminal::triple {

class BoardSteps;
class BoardView;
class DrawDisplay;

// Screen 9: wiring only. The game server's socket and the `init` replies go
// to the draw feed; the feed's steps go through the board's part to the
// board view and the draw display; the countdown, the wait limit and the
// display frames are the screen's timers. Every late reply, message or
// timer of a visit that has ended does nothing.
class TripleScreen : public shell::Screen, private DrawFeedOutput {
    Q_OBJECT

public:
    static constexpr int kWinPopupDelayMs = 1000;
    static constexpr int kBigWin = 1000;
    explicit TripleScreen(const shell::ScreenContext &context);
    ~TripleScreen() override;

    void setUp() override;

    const DrawFeed &feed() const { return *feed_; }
    const TripleBoard &board() const { return board_; }
    const std::vector<StakedDraw> &stakedDraws() const { return stakedDraws_; }
    const InfoPage &infoPage() const { return *infoPage_; }

private:
    void build();
    void openSocket();
    void armControls();
    void showChange(const BoardChange &change);
    void frame();
    void showWinPopup();
    void leave();

    // What the draw feed asks of the screen.
    void startCountdown(int ticks) override;
    void stopCountdown() override;
    void startWaitLimit() override;
    void stopWaitLimit() override;
    void openBetting(bool resetButtons) override;
    void offerPreviousBet() override {}
    void closeBetting() override;
    std::optional<QString> postBets() override;
    bool refusePostedStake() override { return false; }  // the board decides
    void showWinningCells(const AngleNo &) override {}
    void beginDraw() override;
    void prepareToClose() override;
    void setWheelZoomed(bool zoomedIn) override;
    void showBanner(bool heldAtWaitStep) override;
    void hideBanner() override;
    void setInfoText(const QString &text) override;
    void setClockText(const QString &text) override;
    void setClockColour(QRgb colour) override;
    void play(Cue cue) override;
    void hideInfoPage() override;
    void showHistory(const History &history, const Digits &last) override;
    void rewriteHistoryDigits(const History &history) override;
    void restWheels(const Digits &last) override;
    void beginWait() override;
    void startFreeSpin() override;
    void stopFreeSpin() override;
    void startLandingSpin(const AngleNo &result) override;
    void endDraw(const AngleNo &result) override;
    void sendInit() override;
    void setBalance(net::Money balance) override;
    void stopOnNetworkError() override;

    void clearResultTexts();
    void stopMotion();

    const shell::ScreenContext context_;
    game::Visit visit_;
    TripleBoard board_;
    std::unique_ptr<BoardSteps> steps_;
    std::unique_ptr<DrawFeed> feed_;
    std::unique_ptr<BoardView> boardView_;
    std::unique_ptr<DrawDisplay> display_;
    std::unique_ptr<InfoPage> infoPage_;
    std::unique_ptr<shell::BalanceText> balanceText_;
    std::unique_ptr<platform::TextSocket> socket_;
    game::Countdown countdown_;
    platform::Timer *waitLimit_ = nullptr;
    platform::Timer *frames_ = nullptr;
    platform::Timer *popupDelay_ = nullptr;
    std::optional<LandingSpin> landing_;
    std::optional<FreeSpin> freeSpin_;
    AngleNo shownResult_;
    std::vector<StakedDraw> stakedDraws_;
    bool left_ = false;
};

}  // namespace terminal::triple
