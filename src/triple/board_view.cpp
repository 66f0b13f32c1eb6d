/*
 * Connects the board's state to its elements in both directions. Gestures call the board, and the
 * change it returns goes through press; show then redraws the parts that change names, reading
 * their values back from the board. Elements are looked up once in resolve, which has to run
 * before anything is armed or shown. The view keeps little state of its own: whether controls
 * react, which total was last written, and where each window is heading.
 */
#include "triple/board_view.h"

#include "platform/display/element.h"
#include "platform/display/timed_move.h"
#include "triple/board_cell.h"
#include "triple/board_geometry.h"

#include <algorithm>

namespace terminal::triple {

using display::Element;
using display::PointerEvent;

namespace {

// The counts are also part of the element names, as in "tripleRand_100" and "dbleRand_75", so a
// changed count needs a matching element in the layout.
constexpr std::array<int, 7> kTripleRandomCounts{5, 10, 15, 20, 25, 50, 100};
constexpr std::array<int, 7> kDoubleRandomCounts{5, 10, 15, 20, 25, 50, 75};
constexpr int kOff = 1, kOn = 2;

QString stake(qint64 points)
{
    return QString::number(points);
}

}  // namespace

BoardView::BoardView(Element &root, const std::array<BoardCell *, kCellCount> &cells, TripleBoard &board,
                     platform::Clock &clock, platform::RandomSource &random, Hooks hooks)
    : root_(root), board_(board), clock_(clock), random_(random), hooks_(std::move(hooks))
{
    // The selectors are armed through the pointers resolve fills in, so the order matters. Cells,
    // coins and lines stay unarmed until setReacting(true).
    resolve(root, cells);
    armSelectors();
}

BoardView::~BoardView() = default;

void BoardView::resolve(Element &root, const std::array<BoardCell *, kCellCount> &cells)
{
    Element &single = root.at(QStringLiteral("single_window"));
    Element &ending = root.at(QStringLiteral("double_window"));
    Element &triple = root.at(QStringLiteral("tripple_window"));
    cells_ = cells;
    for (int slot = 0; slot < kCellCount; ++slot)
        cells_[size_t(slot)]->setLabel(cellLabel(cellAt(slot)));
    for (int w = 0; w < kSubWindows; ++w) {
        subWindows_[size_t(w)] = &triple.at(QStringLiteral("tripple_window_%1").arg(w));
        selectors_[size_t(w)] = &triple.at(QStringLiteral("tripple_select_%1").arg(w));
        selectorTexts_[size_t(w)] = &selectors_[size_t(w)]->at(QStringLiteral("txt"));
    }
    const auto parts = [&](Window window, Element &element, const QString &kind, std::vector<Element *> holders) {
        WindowParts &p = windows_[size_t(window)];
        p.element = &element;
        // The position in the layout is taken as the closed place, so this must run before any
        // window has been moved.
        p.closedAt = p.headingTo = element.pos();
        p.slide = std::make_unique<display::TimedMove>(clock_);
        p.bar = &root.at(kind + QStringLiteral("Bar"));
        p.bet = &p.bar->at(kind + QStringLiteral("Bet"));
        p.betText = &p.bet->at(QStringLiteral("txt"));
        // Copies are stored in the order of `holders`: the triple bar's copy 0 lies in the single
        // window and copy 1 in the double window. showWindows relies on these indexes.
        for (Element *holder : holders) {
            Element &copy = holder->at(kind + QStringLiteral("Bar_copy"));
            p.copies.push_back(&copy);
            // Kept in step with `copies`, so one index finds a copy and its text.
            p.copyTexts.push_back(&copy.at(kind + QStringLiteral("Bet")));
        }
    };
    parts(Window::Single, single, QStringLiteral("single"), {});
    parts(Window::Double, ending, QStringLiteral("double"), {&single});
    parts(Window::Triple, triple, QStringLiteral("triple"), {&single, &ending});
    for (size_t i = 0; i < kCoins.size(); ++i)
        coins_[i] = &root.at(QStringLiteral("tripple_fun_coin_%1").arg(kCoins[i]));
    previous_ = &root.at(QStringLiteral("tripple90_previous_btn"));
    clear_ = &root.at(QStringLiteral("triple90_clear_btn"));
    remove_ = &root.at(QStringLiteral("triple90_remove_btn"));
    double_ = &root.at(QStringLiteral("triple90_double_btn"));
    info_ = &root.at(QStringLiteral("triple90_info_btn"));
    totalBet_ = &root.at(QStringLiteral("tripple_total_bet_txt"));
    totalWin_ = &root.at(QStringLiteral("tripple_total_win_txt"));
    // The order must match the numbers behind Window, because the index is used both here and as
    // Window(w).
    const std::array<QString, 3> kinds{QStringLiteral("single"), QStringLiteral("double"), QStringLiteral("triple")};
    // Comes after the calls to `parts`, which set the bars searched here.
    for (size_t w = 0; w < 3; ++w) {
        wins_[w] = &windows_[w].bar->at(kinds[w] + QStringLiteral("Win"));
        winTexts_[w] = &wins_[w]->at(QStringLiteral("txt"));
    }
}

// Selectors react whether or not the board is open.
void BoardView::armSelectors()
{
    for (int w = 0; w < kSubWindows; ++w)
        selectors_[size_t(w)]->arm(PointerEvent::Press, [this, w] { press(board_.selectSubWindow(w)); });
}

// Every control that reacts only while the board is open, with its gesture's handler.
std::vector<std::pair<Element *, std::function<void()>>> BoardView::reactingControls()
{
    // Holds the tapped controls, the cells and coins; setReacting arms the pressed ones directly.
    // The list is built anew on each call, so its handlers can be moved out.
    std::vector<std::pair<Element *, std::function<void()>>> controls;
    controls.reserve(kCellCount + 64);
    for (int slot = 0; slot < kCellCount; ++slot)
        controls.emplace_back(cells_[size_t(slot)], [this, slot] { press(board_.tapCell(cellAt(slot))); });
    for (size_t i = 0; i < kCoins.size(); ++i)
        controls.emplace_back(coins_[i], [this, i] { press(board_.selectCoin(kCoins[i])); });
    return controls;
}

void BoardView::setReacting(bool reacting)
{
    // Repeating the current state costs nothing; otherwise over a thousand cells would be armed or
    // disarmed again.
    if (reacting == reacting_)
        return;
    reacting_ = reacting;
    // Cells and coins react to a tap; rows, columns, random picks and bars to the press.
    for (auto &[element, handler] : reactingControls()) {
        if (reacting)
            element->arm(PointerEvent::Tap, std::move(handler));
        else
            element->disarm(PointerEvent::Tap);
    }
    const auto onPress = [reacting](Element &element, std::function<void()> handler) {
        if (reacting)
            element.arm(PointerEvent::Press, std::move(handler));
        else
            element.disarm(PointerEvent::Press);
    };
    for (Window window : {Window::Double, Window::Triple}) {
        Element &holder = *windows_[size_t(window)].element;
        // The handlers pass the window and the line but no sub-window. For the triple window every
        // sub-window's buttons are armed, hidden ones too, so switching sub-window needs no new
        // arming.
        const auto lines = [&](Element &grid) {
            for (int line = 0; line < 10; ++line) {
                onPress(grid.at(QStringLiteral("tripple_row_%1").arg(line)),
                        [this, window, line] { press(board_.pressRow(window, line)); });
                onPress(grid.at(QStringLiteral("tripple_column_%1").arg(line)),
                        [this, window, line] { press(board_.pressColumn(window, line)); });
            }
        };
        if (window == Window::Double)
            lines(holder);
        else
            for (Element *sub : subWindows_)
                lines(*sub);
        const bool triple = window == Window::Triple;
        for (int count : triple ? kTripleRandomCounts : kDoubleRandomCounts) {
            onPress(holder.at((triple ? QStringLiteral("tripleRand_%1") : QStringLiteral("dbleRand_%1")).arg(count)),
                    [this, window, count] { press(board_.randomPick(window, count, random_)); });
        }
    }
    for (size_t w = 0; w < 3; ++w) {
        const Window window = Window(w);
        onPress(*windows_[w].bar, [this, window] { press(board_.pressBar(window)); });
        // A copy does the same as the bar it stands in for, so the player can switch windows while
        // the real bar is covered.
        for (Element *copy : windows_[w].copies)
            onPress(*copy, [this, window] { press(board_.pressBar(window)); });
    }
}

void BoardView::showAll()
{
    for (int slot = 0; slot < kCellCount; ++slot)
        showCell(slot);
    showTotals();
    showSelectors();
    showButtons();
    showCoins();
    showWindows();
}

// Values are read from the board now, not carried in the change, so a change should be shown
// before the board moves on.
void BoardView::show(const BoardChange &change)
{
    for (int slot : change.cells)
        showCell(slot);
    if (change.totals)
        showTotals();
    if (change.selectors)
        showSelectors();
    if (change.buttons)
        showButtons();
    if (change.coins)
        showCoins();
    if (change.winTextsCleared) {
        totalWin_->setText(QString());
        for (size_t w = 0; w < 3; ++w) {
            // The windows' win texts go back to "0", while the overall win text is emptied.
            winTexts_[w]->setText(QStringLiteral("0"));
            wins_[w]->setLook(kOff);
        }
    }
    if (change.windows)
        showWindows();
}

void BoardView::showCell(int slot)
{
    const Cell &cell = board_.cellAtSlot(slot);
    BoardCell &shown = *cells_[size_t(slot)];
    // The number of the board's Look is used directly as the element's look, so the two numberings
    // have to agree.
    shown.setLook(int(cell.look));
    shown.setStake(cell.value > 0 ? stake(cell.value) : QString());
}

void BoardView::showTotals()
{
    // Written only when the total differs from the one last shown. This lets a text set by
    // setTotalBetText stay until the stakes change.
    if (board_.total() != totalShown_) {
        totalShown_ = board_.total();
        totalBet_->setText(stake(totalShown_));
    }
    for (size_t w = 0; w < 3; ++w) {
        const qint64 points = board_.windowTotal(Window(w));
        const WindowParts &p = windows_[w];
        p.betText->setText(stake(points));
        p.bet->setLook(points > 0 ? kOn : kOff);
        for (size_t c = 0; c < p.copies.size(); ++c) {
            // With nothing staked a copy shows no text, while the bar itself shows "0".
            p.copyTexts[c]->setText(points > 0 ? stake(points) : QString());
            p.copies[c]->setLook(points > 0 ? kOn : kOff);
        }
    }
}

void BoardView::showSelectors()
{
    for (int w = 0; w < kSubWindows; ++w) {
        selectors_[size_t(w)]->setLook(int(board_.selectorLook(w)));
        selectorTexts_[size_t(w)]->setText(selectorLabel(w));
        // Sub-windows overlap, so exactly the one the board names is made visible.
        subWindows_[size_t(w)]->setVisible(w == board_.shownSubWindow());
    }
}

void BoardView::showButtons()
{
    const ActionButtons &b = board_.buttons();
    const auto button = [](Element &element, bool enabled, std::function<void()> handler) {
        // Look and gesture change together, so a button that looks off has no handler left for its
        // gesture.
        element.setLook(enabled ? kOn : kOff);
        // The previous-bet button reacts to a tap, the others to the press.
        const PointerEvent gesture = element.name() == u"tripple90_previous_btn" ? PointerEvent::Tap : PointerEvent::Press;
        if (enabled)
            element.arm(gesture, std::move(handler));
        else
            element.disarm(gesture);
    };
    // The remaining time is asked for at the tap, not when the button is enabled, because the
    // limit in placePreviousBet depends on it.
    button(*previous_, b.previous, [this] { press(board_.placePreviousBet(hooks_.remaining())); });
    button(*clear_, b.clear, [this] { press(board_.pressClear()); });
    button(*remove_, b.remove, [this] { press(board_.pressRemove()); });
    button(*double_, b.doubling, [this] { press(board_.doubleStakes()); });
    button(*info_, b.info, [this] { hooks_.info(); });
    // Double and previous take turns: one is visible exactly when the other is hidden.
    double_->setVisible(b.doubleShown);
    previous_->setVisible(!b.doubleShown);
}

void BoardView::showCoins()
{
    // With no coin shown as chosen, all of them are off, even though the board still has a coin
    // value.
    for (size_t i = 0; i < kCoins.size(); ++i)
        coins_[i]->setLook(board_.coinShown() && board_.coin() == kCoins[i] ? kOn : kOff);
}

// One window slides onto the board area at a time; a bar's look says
// whether its window is open. A window's copies of the other bars stand in
// for the screen's bars that it covers.
void BoardView::showWindows()
{
    const std::optional<Window> open = board_.openWindow();
    for (size_t w = 0; w < 3; ++w) {
        WindowParts &p = windows_[w];
        const bool isOpen = open == Window(w);
        p.bar->setLook(isOpen ? kOn : kOff);
        const QPointF target = isOpen ? QPointF(geometry::kBoardArea.topLeft()) : p.closedAt;
        // Compared with where the window is heading, not where it is, so a repeated call does not
        // restart a slide in progress. Opening a window that is still sliding shut does change the
        // target and turns it round.
        if (p.headingTo != target) {
            p.headingTo = target;
            p.slide->start(*p.element, target, kSlideMs, [this] { releaseClosedPanels(); });
        }
    }
    const bool single = open == Window::Single, ending = open == Window::Double;
    // With the single window open, the double and triple bars are hidden and their copies inside
    // it appear. With the double window open, just the triple bar gives way to its copy there.
    // With the triple window open or none, all three real bars show.
    windows_[size_t(Window::Triple)].bar->setVisible(!single && !ending);
    windows_[size_t(Window::Double)].bar->setVisible(!single);
    windows_[size_t(Window::Double)].copies[0]->setVisible(single);
    windows_[size_t(Window::Triple)].copies[0]->setVisible(single);
    windows_[size_t(Window::Triple)].copies[1]->setVisible(ending);
}

// With every window out of sight the panels are not drawn until the board
// opens again, tens of seconds later: their big pictures need not stay.
void BoardView::releaseClosedPanels()
{
    // Both tests are needed: a window resting open is not moving but heads elsewhere, and one
    // sliding shut has the closed target but is still in sight. When one window replaces another,
    // the open one keeps all the looks loaded.
    const bool allClosed = std::all_of(windows_.begin(), windows_.end(), [](const WindowParts &p) {
        return p.headingTo == p.closedAt && !p.slide->isRunning();
    });
    if (!allClosed)
        return;
    for (WindowParts &p : windows_)
        p.element->releaseLooks();
}

void BoardView::setTotalBetText(const QString &text)
{
    totalBet_->setText(text);
    // Marks the current total as already shown, so the next showTotals does not write over this
    // text unless the total has changed.
    totalShown_ = board_.total();
}

// Each window's target is left as it was, so a later showWindows starts a slide only where the
// target differs from it.
void BoardView::stopSlides()
{
    for (WindowParts &p : windows_)
        p.slide->stop();
}

}  // namespace terminal::triple
