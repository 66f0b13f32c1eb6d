#pragma once

#include "platform/display/element.h"
#include "widgets/calendar.h"

#include <QDateTime>
#include <QPointer>

namespace terminal::wheel_info {

// Where a page opens its date picker for one date field. After every press
// on the open picker the field takes the picker's selection (empty while no
// day is chosen); once a day is chosen the picker closes.
class DatePickerSlot {
public:
    DatePickerSlot(display::Element &place, display::Element &field);

    // Closes an open picker first; a new picker shows the month of `now`.
    void open(const QDateTime &now);
    void close();
    bool isOpen() const { return bool(holder_); }
    widgets::Calendar *calendar() const { return calendar_; }

private:
    void onPressed();

    display::Element &place_;
    display::Element &field_;
    QPointer<display::Element> holder_;
    QPointer<widgets::Calendar> calendar_;
};

}  // namespace terminal::wheel_info
