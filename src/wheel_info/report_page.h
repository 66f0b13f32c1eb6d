#pragma once

#include "wheel_info/action_receipts.h"
#include "wheel_info/date_picker_slot.h"
#include "wheel_info/info_replies.h"
#include "wheel_info/text_grid.h"

namespace terminal::display {
class Element;
}

namespace terminal::wheel_info {

class InfoContext;

// The Report page: a from and a to date, each with its own picker, the
// `report` over that range as one row, and the print button that
// acknowledges the last report.
class ReportPage {
public:
    ReportPage(InfoContext &context, display::Element &page);

    void enter() { clearLastReport(); }
    // The Report tab: no rows, both dates the login date.
    void tabShown();
    // Empty texts and zeros: no report on hand.
    void clearLastReport() { lastReport_ = {}; }
    const SalesReport &lastReport() const { return lastReport_; }

    TextGrid &grid() { return grid_; }
    DatePickerSlot &fromPicker() { return fromPicker_; }
    DatePickerSlot &toPicker() { return toPicker_; }

private:
    void closePickers();
    void openPicker(DatePickerSlot &picker);
    void viewReport();
    void onReply(const net::ApiReply &reply);
    void print();

    InfoContext &context_;
    display::Element &fromDate_;
    display::Element &toDate_;
    TextGrid grid_;
    DatePickerSlot fromPicker_;
    DatePickerSlot toPicker_;
    SalesReport lastReport_;
    ActionReceipts receipts_;
};

}  // namespace terminal::wheel_info
