#pragma once

#include "wheel_info/info_replies.h"
#include "wheel_info/text_grid.h"

namespace terminal::display {
class Element;
}

namespace terminal::wheel_info {

class InfoContext;

// The bet-details window of the game screen: the bets of one ticket, asked
// for with `reprint` and `details` 1. It lives apart from the popup; only its
// own close button hides it. It names its ticket above the bets, so two
// tickets whose ids differ only at the end are told apart.
class BetDetailsWindow {
public:
    BetDetailsWindow(InfoContext &context, display::Element &window);

    void enter();
    void request(const QString &ticketId);

    display::Element &window() const { return window_; }
    TextGrid &grid() { return grid_; }

private:
    void onReply(const QString &ticketId, const net::ApiReply &reply);

    InfoContext &context_;
    display::Element &window_;
    display::Element &ticket_;
    TextGrid grid_;
};

}  // namespace terminal::wheel_info
