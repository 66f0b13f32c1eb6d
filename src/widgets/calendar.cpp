/*
 * Draws a month picker and turns its clicks into one date text. The constructor lays out 42 day
 * buttons, the weekday labels, the month list and the year stepper; firstDay_ holds the month
 * shown, and monthSetup() refills and restyles the buttons from it. Picking a month or year drops
 * the chosen day, while clicking a day stores its text in dateArray_. Day clicks are ignored until
 * the host has called buttonClickfN1(). For a choice, pressed() follows the change, so a listener
 * can read the new state at once.
 */
#include "widgets/calendar.h"

#include "widgets/calendar_look.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QPushButton>
#include <QSpinBox>

namespace terminal::widgets {

const QStringList &Calendar::weekDays()
{
    static const QStringList days = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                     QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                     QStringLiteral("Sat")};
    return days;
}

const QStringList &Calendar::monthNames()
{
    static const QStringList names = {
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    return names;
}

// The order of the make calls counts: monthSetup() writes into the buttons makeCells() created,
// the year stepper is placed by the month list's width, and the size at the end is read from the
// finished stepper.
Calendar::Calendar(const QDateTime &now, const Options &options, QWidget *parent)
    : QWidget(parent), cellW_(options.cellWidth), cellP_(options.padding), currDateTime_(now)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(calendarStyleSheet());
    dateCellFormat_ = faceWithTwin(options.fontFace);
    dateCellFormat_.setPixelSize(options.fontSize);
    dayLabelTxtFmt_ = QFont(QStringLiteral("sans-serif"));
    dayLabelTxtFmt_.setStyleHint(QFont::SansSerif);
    dayLabelTxtFmt_.setPixelSize(std::max(1, options.fontSize - 2));
    firstDay_ = QDate(now.date().year(), now.date().month(), 1);

    makeCells(options);
    makeDayLabels(options);
    monthSetup();
    makeMonthList(options);
    makeYearStepper(options);

    // right() and bottom() of a QRect name the last pixel inside, hence the + 1. With the default
    // options the grid ends at 15 + 7 * 30 = 225 across and 15 + 6 * 30 = 195 down; the stepper
    // starts at 195 down, so it sets the height.
    const int right = std::max(options.origin.x() + 7 * cellW_, yearPickerNS_->geometry().right() + 1);
    const int bottom = std::max(options.origin.y() + 6 * cellW_, yearPickerNS_->geometry().bottom() + 1);
    resize(right + options.origin.x(), bottom + 8);
}

void Calendar::makeCells(const Options &options)
{
    for (int i = 0; i < kCalendarCells; ++i) {
        auto *cell = new QPushButton(this);
        cell->setFocusPolicy(Qt::NoFocus);
        // Cell 9 falls in column 9 % 7 = 2 and row 9 / 7 = 1, which the default options place at x
        // 75, y 45.
        cell->move(options.origin.x() + cellW_ * (i % kCalendarColumns),
                   options.origin.y() + cellW_ * (i / kCalendarColumns));
        connect(cell, &QPushButton::clicked, this, [this, cell] { buttonClickfN(cell); });
        allDatesCells_.append(cell);
    }
}

void Calendar::makeDayLabels(const Options &options)
{
    for (int i = 0; i < kCalendarColumns; ++i) {
        auto *label = new QLabel(weekDays().at(i), this);
        label->setFont(dayLabelTxtFmt_);
        label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(options.origin.x() + cellW_ * i, options.origin.y() - 15, cellW_ - cellP_, 15);
        dayLabels_.append(label);
    }
}

void Calendar::makeMonthList(const Options &options)
{
    monthPickerCB_ = new QComboBox(this);
    for (int m = 0; m < 12; ++m)
        monthPickerCB_->addItem(monthNames().at(m), m);
    // Set before the signal is connected below, so building the picker neither runs pickMonth()
    // nor emits pressed().
    monthPickerCB_->setCurrentIndex(currDateTime_.date().month() - 1);
    monthPickerCB_->adjustSize();
    monthPickerCB_->move(options.monthList.x(), 6 * cellW_ + options.monthList.y());
    listenToPresses(monthPickerCB_);
    connect(monthPickerCB_, &QComboBox::currentIndexChanged, this, [this](int index) {
        pickMonth(index);
        emit pressed();
    });
}

void Calendar::makeYearStepper(const Options &options)
{
    yearPickerNS_ = new QSpinBox(this);
    const int year = currDateTime_.date().year();
    yearPickerNS_->setRange(year - options.monthsRange, year + options.monthsRange);
    yearPickerNS_->setValue(year);
    yearPickerNS_->adjustSize();
    yearPickerNS_->move(monthPickerCB_->width() + options.yearStepper.x(), 6 * cellW_ + options.yearStepper.y());
    listenToPresses(yearPickerNS_);
    connect(yearPickerNS_, &QSpinBox::valueChanged, this, [this](int value) {
        pickYear(value);
        emit pressed();
    });
}

// The month list and the year stepper take their presses for themselves
// (the list's drop-down even takes the release), so their presses are
// heard here on the way in. What they change (the month, the year) is
// reported again once done.
bool Calendar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        emit pressed();
    return QWidget::eventFilter(watched, event);
}

// Presses no part takes (the weekday labels, a dimmed day, the paper
// itself) end here.
void Calendar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed();
}

void Calendar::listenToPresses(QWidget *control)
{
    // A click on the stepper's text lands in an inner line edit, so the control's child widgets
    // are watched too. findChildren() lists the children that exist at this moment.
    control->installEventFilter(this);
    for (QWidget *part : control->findChildren<QWidget *>())
        part->installEventFilter(this);
}

// A navy card with a gold rim, as the terminal's panels, and a gold band
// under the weekday names, as its grids' headers.
void Calendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, height());
    body.setColorAt(0, look::kNavyTop);
    body.setColorAt(1, look::kNavyBottom);
    painter.setPen(QPen(look::kGoldDark, 2));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    if (dayLabels_.isEmpty())
        return;
    const QRect first = dayLabels_.front()->geometry();
    const QRectF band = QRectF(QPointF(first.left(), first.top()), QPointF(dayLabels_.back()->geometry().right() + 1,
                                                                          first.bottom() + 1)).adjusted(-2, 1, 2, -1);
    QLinearGradient gold(0, band.top(), 0, band.bottom());
    gold.setColorAt(0, QColor(0xff, 0xe2, 0x7a));
    gold.setColorAt(1, QColor(0xe0, 0xa9, 0x2a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold);
    painter.drawRoundedRect(band, 3, 3);
}

void Calendar::buttonClickfN1()
{
    cellsArmed_ = true;
}

void Calendar::monthSetup()
{
    // The member function hides the free function of the same name, so the widgets:: prefix is
    // needed to reach the one that computes the grid.
    setup_ = widgets::monthSetup(firstDay_.year(), firstDay_.month());
    for (int i = 0; i < kCalendarCells; ++i) {
        QPushButton *cell = allDatesCells_.at(i);
        cell->resize(cellW_ - cellP_, cellW_ - cellP_);
        cell->setFont(dateCellFormat_);
        cell->setText(QString::number(setup_.cells[i].day));
        cell->setEnabled(setup_.cells[i].inMonth);
        // A disabled button swallows its presses: a dimmed day lets them through to the paper.
        cell->setAttribute(Qt::WA_TransparentForMouseEvents, !setup_.cells[i].inMonth);
        styleCell(i);
    }
}

// The style sheet picks the emphasis by the chosen property, and Qt does not re-evaluate such a
// selector when the property changes; unpolishing and polishing makes it look again.
void Calendar::styleCell(int cell)
{
    QPushButton *button = allDatesCells_.at(cell);
    button->setProperty("chosen", cell == chosen_);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void Calendar::clearEmphasis()
{
    const int was = chosen_;
    // Reset before the restyling, because styleCell() compares the cell with chosen_.
    chosen_ = -1;
    if (was >= 0)
        styleCell(was);
}

void Calendar::pickMonth(int index)
{
    clearEmphasis();
    dateArray_.clear();
    // The list's data counts months from 0, QDate from 1. Using day 1 keeps the date valid in each
    // month, so going from January to February cannot fail.
    firstDay_ = QDate(firstDay_.year(), monthPickerCB_->itemData(index).toInt() + 1, 1);
    monthSetup();
}

void Calendar::pickYear(int year)
{
    clearEmphasis();
    dateArray_.clear();
    firstDay_ = QDate(year, firstDay_.month(), 1);
    monthSetup();
}

void Calendar::buttonClickfN(QObject *source)
{
    // The pointer serves only as a key for the search, and -1 means it is none of the day buttons.
    // That test stands first because isDimmed() indexes the cells with the result.
    const int cell = int(allDatesCells_.indexOf(static_cast<QPushButton *>(source)));
    if (cell < 0 || !cellsArmed_ || isDimmed(cell))
        return;
    clearEmphasis();
    chosen_ = cell;
    styleCell(cell);
    const int month = monthPickerCB_->currentIndex() + 1;
    // Assigning a new list keeps at most one date: day 5 with March chosen and 2020 in the stepper
    // becomes 05/03/2020, replacing an earlier choice.
    dateArray_ = {dateText(setup_.cells[cell].day, month, yearPickerNS_->value())};
    emit pressed();
}

}  // namespace terminal::widgets
