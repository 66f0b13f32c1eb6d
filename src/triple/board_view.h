#pragma once

#include "triple/triple_board.h"

#include <QPointF>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace terminal::display {
class Element;
class TimedMove;
}
namespace terminal::platform {
class Clock;
class RandomSource;
}

namespace terminal::triple {

class BoardCell;

// The board on screen: the 1110 cells and their windows, coins, bars and
// their copies, selectors and action buttons. Presses go to the board model;
// what the model reports changed is shown. The view decides nothing.
class BoardView {
public:
    struct Hooks {
        std::function<void(const BoardChange &)> changed;  // every change a press made
        std::function<int()> remaining;                    // seconds left in the draw
        std::function<void()> info;                        // the info button
    };

    static constexpr int kSlideMs = 1000;

    // `root` holds the three windows with their cells already added; `cells`
    // are those cells by slot.
    BoardView(display::Element &root, const std::array<BoardCell *, kCellCount> &cells, TripleBoard &board,
              platform::Clock &clock, platform::RandomSource &random, Hooks hooks);
    ~BoardView();

    // Shows what `change` says changed; `all` shows every part.
    void show(const BoardChange &change);
    void showAll();
    // Cells, rows, columns, coins, random picks and bars react only while
    // the board is open; selectors always, action buttons while enabled.
    void setReacting(bool reacting);
    // Stops every slide where it stands (leaving).
    void stopSlides();
    // The total-bet text shows the board's total as it changes, and this in
    // between: empty for a new draw, the draw's stake at the spin's end.
    void setTotalBetText(const QString &text);


private:
    struct WindowParts {
        display::Element *element = nullptr;
        display::Element *bar = nullptr;       // on the screen
        display::Element *betText = nullptr;   // the screen bar's bet display
        display::Element *bet = nullptr;
        std::vector<display::Element *> copies;      // in the other windows
        std::vector<display::Element *> copyTexts;
        QPointF closedAt;
        QPointF headingTo;  // where the last slide went, so a repeated close does not restart it
        std::unique_ptr<display::TimedMove> slide;
    };

    void resolve(display::Element &root, const std::array<BoardCell *, kCellCount> &cells);
    void armSelectors();
    void press(const BoardChange &change) { hooks_.changed(change); }
    std::vector<std::pair<display::Element *, std::function<void()>>> reactingControls();

    void showCell(int slot);
    void showTotals();
    void showSelectors();
    void showButtons();
    void showCoins();
    void showWindows();
    void releaseClosedPanels();

    display::Element &root_;
    TripleBoard &board_;
    platform::Clock &clock_;
    platform::RandomSource &random_;
    Hooks hooks_;
    std::array<BoardCell *, kCellCount> cells_{};
    std::array<WindowParts, 3> windows_;
    std::array<display::Element *, kSubWindows> subWindows_{};
    bool reacting_ = false;
    std::array<display::Element *, kSubWindows> selectors_{};
    std::array<display::Element *, kSubWindows> selectorTexts_{};
    std::array<display::Element *, kCoins.size()> coins_{};
    display::Element *previous_ = nullptr, *clear_ = nullptr, *remove_ = nullptr, *double_ = nullptr,
                     *info_ = nullptr;
    display::Element *totalBet_ = nullptr, *totalWin_ = nullptr;
    qint64 totalShown_ = 0;  // the board's total when the total-bet text was last written
    std::array<display::Element *, 3> winTexts_{};
    std::array<display::Element *, 3> wins_{};
};

}  // namespace terminal::triple
