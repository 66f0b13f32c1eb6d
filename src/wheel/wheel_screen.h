#pragma once

#include "game/visit.h"
#include "platform/display/look_warmer.h"
#include "platform/sound_cue.h"
#include "shell/screen.h"
#include "wheel/result_retrieval.h"
#include "wheel/ticket_purchase.h"
#include "wheel/message_room.h"
#include "wheel/wheel_board.h"
#include "wheel/wheel_elements.h"
#include "wheel/wheel_spin.h"

#include <QPointF>

#include <functional>
#include <memory>
#include <vector>

namespace terminal::net {
class ApiReply;
}
namespace terminal::wheel_info {
class WheelInfo;
}

namespace terminal::wheel {

struct WheelGame;
class WheelRules;
class WheelState;

// Builds a wheel screen's element tree; by default the game's layout.
using LayoutFactory = std::function<display::Element *(shell::Terminal &, const WheelGame &)>;

// The screen of a wheel game, one design for both. It composes the pieces
// (board, purchase, result retrieval, spin) and the game's draw clock: each
// reports what happened, and the screen decides what shows. The per-game
// values come from WheelGame, the per-game moments from its rules, the
// board from its factory.
class WheelScreen : public shell::Screen, public BoardHost {
    Q_OBJECT

public:
    static constexpr int kBettingOpenFrom = 11;  // betting is open while this much remains
    static constexpr int kBettingCloses = 10;
    static constexpr int kResultRequestAt = 5;
    static constexpr int kTimeCheckAt = 30;
    static constexpr int kRestartDelayMs = 2000;

    WheelScreen(shell::Terminal &terminal, const WheelGame &game, BoardFactory boardFactory,
                LayoutFactory layoutFactory = {});
    ~WheelScreen() override;

    void setUp() override;

    // BoardHost.
    int remaining() const override;
    void stopDecoration() override;

    // What the game's rules act on.
    const WheelGame &game() const { return game_; }
    WheelBoard &board() const { return *board_; }
    const WheelElements &elements() const { return elements_; }
    void showMessage(const QString &text);
    void play(platform::SoundCue cue);
    // Plays every look of `element` over and over.
    void playLoop(display::Element &element);

    // Controls of other features that live and die with the betting window.
    void addBettingControl(std::function<void(bool open)> control);

private:
    void wirePieces();
    void followDrawClock();
    WheelState &state() const;

    void showSessionTexts();
    void showLastDraw();
    void showCentre();
    void armButtons();

    // The betting window: `add_betting_fortune2_fn` / `addjoker2_betting` and their removal.
    void bettingByRemaining();
    void openBetting();
    void closeBetting();
    bool bettingMayReopen() const;

    void buy();
    void onTicketSending();
    void onTicketAnswered();
    void onTicketAccepted(const QString &ticketId);

    void countdownTick();
    void countdownEnded();
    void writeClock(int remaining);
    void lastSeconds(int remaining);
    void blinkIndicator(int remaining);
    void bettingCloses();
    void checkTime();
    void onTimeReply(const net::ApiReply &reply);
    void catchUp(int local, int server);

    void showRepliedBalance(net::Money balance);
    void storeResult(const DrawResult &result);
    void zoomIn();
    void zoomOut();
    void prepareZoom(bool zoomingIn);
    void releaseOtherZoom();
    // The elements the wheel group holds directly.
    QList<display::Element *> groupElements() const;
    void startSpin(int position, net::Money winAmount);
    void showSpinStart();
    void showDraw();
    void restartDelayEnded();

    // `close_fortune2_game_fn` / `closeFrom_joker2`: back to the lobby.
    void closeScreen();
    // The server ended the session: back to the login screen.
    void endSession();
    void leaveTo(shell::ScreenId screen);

    const WheelGame &game_;
    const WheelRules &rules_;
    BoardFactory boardFactory_;
    LayoutFactory layoutFactory_;
    game::Visit visit_;
    WheelElements elements_;
    std::unique_ptr<WheelBoard> board_;
    platform::Timer *restartDelay_ = nullptr;
    platform::Timer *pollDelay_ = nullptr;
    std::unique_ptr<TicketPurchase> purchase_;
    std::unique_ptr<ResultRetrieval> retrieval_;
    std::unique_ptr<WheelSpin> spin_;
    QPointF groupPlace_;
    display::LookWarmer warmer_;
    std::unique_ptr<MessageRoom> messageRoom_;
    int spinPosition_ = 0;
    net::Money spinWin_;
    bool drawOver_ = false;  // from the countdown's end to the end of the restart delay
    std::vector<std::function<void(bool)>> bettingControls_;
    std::unique_ptr<wheel_info::WheelInfo> info_;
};

}  // namespace terminal::wheel
