#pragma once

#include "wheel_info/bet_details_window.h"
#include "wheel_info/history_page.h"
#include "wheel_info/info_context.h"
#include "wheel_info/report_page.h"
#include "wheel_info/results_page.h"
#include "wheel_info/ticket_actions.h"

#include <array>

namespace terminal::display {
class Element;
}

namespace terminal::wheel_info {

// The information piece of a wheel-game screen: the info button and its
// popup (Results, Game History, Rules, Report), the bet-details window, the
// claim box and the print toggle. It puts its elements on the screen's tree,
// takes the betting window from the screen and reports back through hooks.
class WheelInfo {
public:
    enum class Tab { Results, History, Rules, Report };

    WheelInfo(shell::Screen &screen, const shell::ScreenContext &context, const InfoGame &game,
              display::Element &screenRoot, WheelInfoHooks hooks);

    // The screen's set-up: popup and window hidden, lists emptied, the first
    // history request out, the controls that set-up arms armed.
    void enter();
    // The open- and close-betting operations of the screen.
    void setBettingOpen(bool open);
    // While the wheel is zoomed over the screen for a draw, the controls the
    // piece lays beside it stand aside (an open popup stays over the wheel).
    void setWheelZoomed(bool zoomed);

    display::Element &popup() const { return popup_; }
    ResultsPage &results() { return results_; }
    HistoryPage &history() { return history_; }
    ReportPage &report() { return report_; }
    BetDetailsWindow &betDetails() { return betDetails_; }

private:
    void open();
    void close();
    void switchPage(Tab tab);
    void showTab(Tab tab);
    void historyTab();
    void armTabs();

    InfoContext context_;
    display::Element &root_;
    display::Element &popup_;
    display::Element &infoButton_;
    std::array<display::Element *, 4> tabButtons_;
    std::array<display::Element *, 4> pages_;
    std::array<display::Element *, 5> besideWheel_;
    BetDetailsWindow betDetails_;
    ResultsPage results_;
    HistoryPage history_;
    TicketActions actions_;
    ReportPage report_;
};

}  // namespace terminal::wheel_info
