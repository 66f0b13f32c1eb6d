#pragma once

#include "game/visit.h"
#include "platform/sound_cue.h"
#include "shell/screen.h"
#include "wheel/result_retrieval.h"
#include "wheel/ticket_purchase.h"
#include "wheel/wheel_board.h"
#include "wheel/wheel_draw_cycle.h"
#include "wheel/wheel_elements.h"
#include "wheel/wheel_spin.h"
#include "wheel/wheel_zoom.h"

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

// The scene of a wheel game, one design for both. The draw cycle decides
// the timeline; the screen carries out its steps on the pieces (board,
// purchase, result request, spin) and the elements, and hands the clock's
// ticks, the replies and the spin's end back to it. The per-game values
// come from WheelGame, the per-game moments from its rules, the board from
// its factory.
class WheelScreen : public shell::Screen, public BoardHost, private WheelDrawCycleOutput {
    Q_OBJECT

public:
    static constexpr int kRestartDelayMs = WheelDrawCycle::kRestartDelayMs;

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
    const WheelDrawCycle &cycle() const { return cycle_; }
    void showMessage(const QString &text) override;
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
    void buy();

    void lastSeconds(int remaining);
    void blinkIndicator(int remaining);
    void showRepliedBalance(net::Money balance);

    void showSpinStart();

    // What the draw cycle asks of the screen.
    void setClock(int remaining) override;
    void secondPassed(int remaining) override;
    void restartCountdown(int ticks) override;
    void stopCountdown() override;
    void sendTimeRequest() override;
    void openBetting() override;
    void closeBetting() override;
    void announceBetting() override;
    void noMoreBets() override;
    void sendTicket() override;
    void ticketLeaving() override;
    void acceptTicket(const QString &ticketId) override;
    void setWheelZoomed(bool zoomedIn) override;
    void sendResultRequest() override;
    void startPollDelay() override;
    void stopPollDelay() override;
    void storeResult(const DrawResult &result) override;
    void startSpin(const DrawResult &result) override;
    void stopSpin() override;
    void showDraw(const DrawResult &result) override;
    void emptyBoard() override;
    void startRestartDelay() override;
    void stopRestartDelay() override;
    void exitTo(WheelExit exit) override;

    const WheelGame &game_;
    const WheelRules &rules_;
    BoardFactory boardFactory_;
    LayoutFactory layoutFactory_;
    game::Visit visit_;
    WheelDrawCycle cycle_;
    WheelElements elements_;
    std::unique_ptr<WheelBoard> board_;
    platform::Timer *restartDelay_ = nullptr;
    platform::Timer *pollDelay_ = nullptr;
    std::unique_ptr<TicketPurchase> purchase_;
    std::unique_ptr<ResultRetrieval> retrieval_;
    std::unique_ptr<WheelSpin> spin_;
    std::unique_ptr<WheelZoom> zoom_;
    std::vector<std::function<void(bool)>> bettingControls_;
    std::unique_ptr<wheel_info::WheelInfo> info_;
};

}  // namespace terminal::wheel
