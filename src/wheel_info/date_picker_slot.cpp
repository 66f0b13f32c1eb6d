#include "wheel_info/date_picker_slot.h"

#include "platform/display/element.h"
#include "widgets/calendar.h"

namespace terminal::wheel_info {

namespace {

// What every popup page hands its pickers.
widgets::Calendar::Options pickerOptions()
{
    widgets::Calendar::Options options;
    // The days in the face every host hands the picker; its lists and card keep the terminal's look.
    options.fontFace = QStringLiteral("Times New Roman");
    options.fontSize = 13;
    options.cellWidth = 30;
    options.padding = 3;
    // Room above the weekday names and below the grid for the picker's card.
    options.origin = {15, 22};
    options.monthList = {15, 28};
    options.yearStepper = {26, 28};
    options.monthsRange = 39;
    return options;
}

// The picker's own units are small; it is shown larger, as a finger needs.
constexpr double kPickerScale = 1.5;

}  // namespace

DatePickerSlot::DatePickerSlot(display::Element &place, display::Element &field) : place_(place), field_(field) {}

void DatePickerSlot::open(const QDateTime &now)
{
    close();
    auto *calendar = new widgets::Calendar(now, pickerOptions());
    auto *holder = new display::Element(QStringLiteral("picker"), &place_);
    holder->setSize(calendar->size());
    holder->embed(calendar);
    holder->setTransformOriginPoint(0, 0);
    holder->setScale(kPickerScale);
    holder_ = holder;
    calendar_ = calendar;
    calendar->buttonClickfN1();
    QObject::connect(calendar, &widgets::Calendar::pressed, holder, [this] { onPressed(); });
}

void DatePickerSlot::close()
{
    if (!holder_)
        return;
    // The picker may be closing from inside its own press.
    holder_->hide();
    holder_->deleteLater();
    // Deletion waits for the event loop, so the pointers are emptied here to make isOpen() false
    // at once.
    holder_ = nullptr;
    calendar_ = nullptr;
}

void DatePickerSlot::onPressed()
{
    widgets::Calendar *picker = calendar_;
    if (!picker)
        return;
    field_.setText(picker->dateArrayText());
    if (!picker->dateArray().isEmpty())
        close();
}

}  // namespace terminal::wheel_info
