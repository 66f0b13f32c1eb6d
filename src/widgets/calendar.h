#pragma once

#include "widgets/calendar_month.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace terminal::widgets {

// A month calendar of ready-made controls: 42 day buttons under the weekday
// names, a month list and a year stepper. A chosen day is handed back in
// `dateArray` as DD/MM/YYYY. Every press on any part of the picker (a day,
// a dimmed day, the month list, the year stepper, a weekday label, the
// paper) is reported by pressed(); a press that chooses a day, a month or a
// year is reported once the choice is made, so the host reads the selection
// of that very press.
class Calendar : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString fontFace = QStringLiteral("Arial");
        int fontSize = 13;
        int cellWidth = 30;  // grid pitch, across and down
        int padding = 3;     // gap: a cell is cellWidth - padding square
        QPoint origin{15, 15};
        QPoint monthList{15, 15};    // down from 6 pitches
        QPoint yearStepper{26, 15};  // across from the month list's width
        int monthsRange = 39;        // years either side of this year
    };

    static const QStringList &weekDays();
    static const QStringList &monthNames();

    Calendar(const QDateTime &now, const Options &options, QWidget *parent = nullptr);

    // Makes the day cells answer presses; the host calls it after adding the picker.
    void buttonClickfN1();

    // The selection: empty, or one DD/MM/YYYY text.
    const QStringList &dateArray() const { return dateArray_; }
    QString dateArrayText() const { return dateArray_.join(QString()); }

    QComboBox *monthPickerCB() const { return monthPickerCB_; }
    QSpinBox *yearPickerNS() const { return yearPickerNS_; }
    const QList<QPushButton *> &allDatesCells() const { return allDatesCells_; }
    const QList<QLabel *> &dayLabels() const { return dayLabels_; }
    QDate firstDay() const { return firstDay_; }
    int firstDayColumn() const { return setup_.firstDayColumn; }
    int maxDays() const { return setup_.maxDays; }
    bool isDimmed(int cell) const { return !setup_.cells[cell].inMonth; }
    // The emphasised cell, or -1.
    int chosenCell() const { return chosen_; }

signals:
    void pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void makeCells(const Options &options);
    void makeDayLabels(const Options &options);
    void makeMonthList(const Options &options);
    void makeYearStepper(const Options &options);
    void listenToPresses(QWidget *control);
    void monthSetup();
    void styleCell(int cell);
    void pickMonth(int index);
    void pickYear(int year);
    void buttonClickfN(QObject *source);
    void clearEmphasis();

    int cellW_;
    int cellP_;
    QFont dateCellFormat_;
    QFont dayLabelTxtFmt_;
    QDateTime currDateTime_;
    QDate firstDay_;
    MonthSetup setup_;
    int chosen_ = -1;
    bool cellsArmed_ = false;
    QStringList dateArray_;
    QList<QPushButton *> allDatesCells_;
    QList<QLabel *> dayLabels_;
    QComboBox *monthPickerCB_ = nullptr;
    QSpinBox *yearPickerNS_ = nullptr;
};

}  // namespace terminal::widgets
