#pragma once

#include "net/money.h"

#include <QString>

#include <array>
#include <vector>

namespace terminal::display {
class Element;
class LookRenderer;
class ScrollPane;
}

namespace terminal::triple {

// A draw staked on this screen, as the information page lists it.
struct StakedDraw {
    QString id;  // uid + "RT6" + play id
    qint64 stake = 0;
    net::Money win;
};

// The information page over the Triple screen: the History tab lists the
// draws staked on this visit, rebuilt at every opening; Rules and Payout are
// fixed pages. It asks the server for nothing.
class InfoPage {
public:
    enum class Tab { History, Rules, Payout };
    static constexpr int kRowPitch = 41;

    // `draws` is the screen's list, read at each opening of the History tab.
    InfoPage(display::Element &root, display::LookRenderer &looks, const std::vector<StakedDraw> &draws);

    void show(Tab tab);
    void hide();
    bool isShown() const;
    int rowCount() const { return int(rows_.size()); }
    // The scrolling of each tab's pane, on only for the tab shown.
    const display::ScrollPane &scroll(Tab tab) const { return *scrolls_[size_t(tab)]; }

private:
    void rebuildHistory();
    void addRow(int index, const StakedDraw &draw);

    display::LookRenderer &looks_;
    const std::vector<StakedDraw> &draws_;
    display::Element *page_;
    display::Element *rowsHolder_;
    display::Element *totalStake_, *totalWin_;
    std::array<display::Element *, 3> tabs_{};
    std::array<display::Element *, 3> panels_{};
    std::array<display::ScrollPane *, 3> scrolls_{};  // owned by their panes
    std::vector<display::Element *> rows_;  // summaryObjects
};

}  // namespace terminal::triple
