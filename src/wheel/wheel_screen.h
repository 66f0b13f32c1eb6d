#pragma once

#include "shell/screen.h"
#include "wheel/result_retrieval.h"
#include "wheel/ticket_purchase.h"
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
class WheelState;

// Builds a wheel screen's element tree; by default the game's layout.
using LayoutFactory = std::function<display::Element *(shell::Terminal &, const WheelGame &)>;

// The screen of a wheel game, one design for both: the draw clock's effects
// on the screen, the betting window, the time check, and leaving. The
// per-game values come from WheelGame; the board from its factory.
class WheelScreen : public shell::Screen, public BoardHost {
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

    // The game's countdown, forwarded while this screen is current.
    void countdownTick();
    void countdownEnded();
    // A ticket reply may open betting again: 11 s or more left, and the draw
    // has not ended (after its end betting waits for the restart delay).
    bool bettingMayReopen() const;

    // BoardHost.
    int remaining() const override;
    void stopDecoration() override;

    // `add_betting_fortune2_fn` / `addjoker2_betting` and their removal.
    void openBetting();
    void closeBetting();
    // Controls of other features that live and die with the betting window.
    void addBettingControl(std::function<void(bool open)> control);

    // `close_fortune2_game_fn` / `closeFrom_joker2`: back to the lobby.
    void closeScreen();
    // The server ended the session: back to the login screen.
    void endSession();

    void showMessage(const QString &text);
    void zoomIn();
    void zoomOut();
    // The centre plate: the last multiplier's picture and the last result.
    void showCentre();
    // Plays every look of `element` over and over.
    void playLoop(display::Element &element);

    void startSpin(int position, net::Money winAmount);
    void spinEnded();

    shell::Terminal &terminal() const { return terminal_; }
    const WheelGame &game() const { return game_; }
    WheelState &state() const;
    WheelBoard &board() const { return *board_; }
    const WheelElements &elements() const { return elements_; }

private:
    void showSessionTexts();
    void showLastDraw();
    void bettingByRemaining();
    void armButtons();
    void writeClock(int remaining);
    void lastSeconds(int remaining);
    void blinkIndicator(int remaining);
    void bettingCloses();
    void checkTime();
    void onTimeReply(const net::ApiReply &reply);
    void catchUp(int local, int server);
    void restartDelayEnded();
    void leaveTo(shell::ScreenId screen);

    const WheelGame &game_;
    BoardFactory boardFactory_;
    LayoutFactory layoutFactory_;
    WheelElements elements_;
    std::unique_ptr<WheelBoard> board_;
    TicketPurchase purchase_;
    ResultRetrieval retrieval_;
    WheelSpin spin_;
    platform::Timer *restartDelay_ = nullptr;
    platform::Timer *pollDelay_ = nullptr;
    QPointF groupPlace_;
    bool drawOver_ = false;  // from the countdown's end to the end of the restart delay
    std::vector<std::function<void(bool)>> bettingControls_;
    std::unique_ptr<wheel_info::WheelInfo> info_;
};

}  // namespace terminal::wheel
