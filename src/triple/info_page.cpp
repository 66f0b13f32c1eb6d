/*
 * Drives the information page's elements, which already stand in the tree under `root`. The
 * constructor finds them by name, arms the tabs and the close button, gives each pane its
 * scrolling and hides the page. show() then switches panel, tab look and scrolling together, and
 * rebuilds the History rows from the screen's own list of draws. Tabs, panels and scrolls are
 * arrays indexed by Tab, so their order must follow that enum.
 */
#include "triple/info_page.h"

#include "platform/display/element.h"
#include "platform/display/scroll_pane.h"
#include "triple/scroll_bar.h"

#include <QColor>

namespace terminal::triple {

using display::Element;
using display::PointerEvent;

namespace {

constexpr int kCurrentTab = 1, kOtherTab = 2;

// The History row's texts: name, x, width (the columns of the page's art).
struct Column {
    const char *name;
    int x, width;
};
// addRow pairs these with its texts by index, so both lists must keep the same order. The columns
// span 20 to 110, 120 to 420, 440 to 600 and 620 to 800, and do not overlap.
constexpr std::array<Column, 4> kColumns{{{"sl_no", 20, 90}, {"hand_id", 120, 300}, {"total_play", 440, 160},
                                          {"win_amount", 620, 180}}};

display::TextStyle rowStyle(QRgb colour)
{
    display::TextStyle s;
    s.pixelSize = 19;
    s.bold = true;
    s.color = QColor(colour);
    return s;
}

}  // namespace

// `looks` and `draws` are kept as references and must outlive the page.
InfoPage::InfoPage(Element &root, display::LookRenderer &looks, const std::vector<StakedDraw> &draws)
    : looks_(looks), draws_(draws)
{
    page_ = &root.at(QStringLiteral("History_page"));
    rowsHolder_ = &page_->at(QStringLiteral("history_pannel/historyscrlpane/history_mc"));
    totalStake_ = &page_->at(QStringLiteral("history_pannel/ttbtTxt"));
    totalWin_ = &page_->at(QStringLiteral("history_pannel/ttwinTxt"));
    const std::array<QString, 3> tabNames{QStringLiteral("Btn_History"), QStringLiteral("Btn_Rules"),
                                          QStringLiteral("Btn_Payout")};
    const std::array<QString, 3> panelNames{QStringLiteral("history_pannel"), QStringLiteral("rules_pannel"),
                                            QStringLiteral("payout_pannel")};
    for (size_t i = 0; i < 3; ++i) {
        tabs_[i] = &page_->at(tabNames[i]);
        panels_[i] = &page_->at(panelNames[i]);
        // `i` is captured by value, as the loop variable is gone when the tap comes. `this` is
        // captured too, so the object must stay in place while the elements can still deliver
        // events.
        tabs_[i]->arm(PointerEvent::Tap, [this, i] { show(Tab(i)); });
    }
    page_->at(QStringLiteral("Btn_Close")).arm(PointerEvent::Press, [this] { hide(); });
    const std::array<QString, 3> panes{QStringLiteral("history_pannel/historyscrlpane"),
                                       QStringLiteral("rules_pannel/rulesscrlpane"),
                                       QStringLiteral("payout_pannel/payoutscrlpane")};
    const std::array<QString, 3> contents{QStringLiteral("history_mc"), QStringLiteral("Rules_Mc"),
                                          QStringLiteral("Payout_Mc")};
    for (size_t i = 0; i < 3; ++i) {
        Element &pane = page_->at(panes[i]);
        scrolls_[i] = new display::ScrollPane(pane, pane.at(contents[i]), kRowPitch);  // a row a wheel notch
        new ScrollBar(pane, *scrolls_[i]);  // owned by the pane
    }
    page_->hide();
}


void InfoPage::show(Tab tab)
{
    page_->show();
    for (size_t i = 0; i < 3; ++i) {
        panels_[i]->setVisible(Tab(i) == tab);
        tabs_[i]->setLook(Tab(i) == tab ? kCurrentTab : kOtherTab);
        // Only the visible pane may scroll; the other two are switched off in the same pass.
        scrolls_[i]->setOn(Tab(i) == tab);
    }
    // The list is read only here, so a draw added while the page is open appears at the next show
    // of this tab.
    if (tab == Tab::History)
        rebuildHistory();
}

void InfoPage::hide()
{
    page_->hide();
    for (display::ScrollPane *scroll : scrolls_)
        scroll->setOn(false);
}

bool InfoPage::isShown() const
{
    return page_->isVisible();
}

// Rows are made anew at every opening, one per staked draw, oldest first.
void InfoPage::rebuildHistory()
{
    // Deletes just the rows that addRow made, then drops the pointers so none is left dangling.
    for (Element *row : rows_)
        delete row;
    rows_.clear();
    qint64 stakes = 0;
    net::Money wins;
    for (size_t j = 0; j < draws_.size(); ++j) {
        addRow(int(j), draws_[j]);
        stakes += draws_[j].stake;
        wins += draws_[j].win;
    }
    // The height follows the number of rows: 3 draws give 123, and an empty list still gets one
    // row's height, 41.
    rowsHolder_->setSize(QSizeF(rowsHolder_->size().width(), qreal(kRowPitch) * qMax<size_t>(draws_.size(), 1)));
    scrolls_[size_t(Tab::History)]->toTop();
    totalStake_->setText(QString::number(stakes));
    totalWin_->setText(wins.toPlainString());
}

// `index` counts from 0 and sets both place and number: index 2 sits at y 82 and shows 3. The four
// texts are made as children of the row, and rows_ records the row alone.
void InfoPage::addRow(int index, const StakedDraw &draw)
{
    auto *row = new Element(QStringLiteral("history_item_tripple"), rowsHolder_);
    row->setPos(0, qreal(kRowPitch) * index);
    row->setSize(QSizeF(rowsHolder_->size().width(), kRowPitch));
    row->setLooks({QStringLiteral("triple_info_row")}, &looks_);
    const std::array<QString, 4> texts{QString::number(index + 1), draw.id, QString::number(draw.stake),
                                       draw.win.toPlainString()};
    for (size_t c = 0; c < kColumns.size(); ++c) {
        auto *t = new Element(QLatin1String(kColumns[c].name), row);
        t->setPos(kColumns[c].x, 0);
        t->setSize(QSizeF(kColumns[c].width, kRowPitch));
        // Column 3, the win, has a colour of its own.
        t->setTextStyle(rowStyle(c == 3 ? 0x8dffb0 : 0xfff6dc));
        t->setText(texts[c]);
    }
    rows_.push_back(row);
}

}  // namespace terminal::triple
