#pragma once

#include "wheel_info/date_picker_slot.h"
#include "wheel_info/info_replies.h"
#include "wheel_info/text_grid.h"

namespace terminal::display {
class Element;
}

namespace terminal::wheel_info {

class InfoContext;

// The Results page: a day chosen with its own picker, the draws of that day
// fetched with `drawtime`, shown as draw time and result.
class ResultsPage {
public:
    ResultsPage(InfoContext &context, display::Element &page);

    // Entering the game screen: no rows.
    void enter();
    // Opening the popup: no rows, no picker, the login date.
    void popupOpened();
    // The Results tab.
    void tabShown();

    TextGrid &grid() { return grid_; }
    DatePickerSlot &picker() { return picker_; }

private:
    void openPicker();
    void viewResult();
    void fetch(const QString &dateText);
    void onReply(const net::ApiReply &reply);

    InfoContext &context_;
    display::Element &selectDate_;
    TextGrid grid_;
    DatePickerSlot picker_;
    std::vector<DrawRow> results_;
};

}  // namespace terminal::wheel_info
