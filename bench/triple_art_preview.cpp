// Renders the Triple artwork and layout to PNG before the screen exists:
// the static layout plus the cells laid out by code, in a few poses.
// Usage: triple_art_preview <out-dir>

#include "platform/display/element.h"
#include "platform/display/layout.h"
#include "platform/display/look_renderer.h"
#include "platform/display/render.h"
#include "platform/display/stage.h"
#include "triple/board_cell.h"
#include "triple/board_geometry.h"
#include "triple/landing_spin.h"

#include <QApplication>
#include <QDir>

using namespace terminal;
using namespace terminal::triple;

namespace {

// Cells are found by their number within the window, but labelled with the number they stand for:
// in sub-window 3 of the triple window, cell 77 is labelled for 377. Single and double windows use
// the cell number itself. Every path must lead to a BoardCell, because the cast's result is used
// at once.
void label(display::Element &window, const QString &prefix, Window kind, int subWindow = 0)
{
    const int count = kind == Window::Single ? kSingleCells : kSubWindowCells;
    for (int n = 0; n < count; ++n) {
        auto &cell = window.at(prefix + QString::number(n));
        const int number = kind == Window::Triple ? 100 * subWindow + n : n;
        qobject_cast<BoardCell *>(&cell)->setLabel(cellLabel({kind, number}));
    }
}

// Sets the look and the stake text together; a second call on the same cell replaces both, which
// the triple window pose relies on.
void stake(display::Element &cell, int value, int look = 2)
{
    cell.setLook(look);
    qobject_cast<BoardCell *>(&cell)->setStake(QString::number(value));
}

// Fills in what all poses share. It runs before a pose's own changes, so a pose can override any
// of it, as the closed pose does with the time.
void common(display::Element &root)
{
    root.at(QStringLiteral("tripple_balance_txt")).setText(QStringLiteral("4,985.00"));
    root.at(QStringLiteral("tripple_time_txt")).setText(QStringLiteral("42"));
    root.at(QStringLiteral("tripple_info_txt")).setText(QStringLiteral("Place your chips"));
    root.at(QStringLiteral("tripple_fun_coin_10")).setLook(2);
    for (const char *b : {"triple90_clear_btn", "triple90_remove_btn", "triple90_double_btn", "triple90_info_btn"})
        root.at(QLatin1String(b)).setLook(2);
    root.at(QStringLiteral("tripple90_previous_btn")).setVisible(false);
    // Each row holds the three digits of a draw and then its multiplier: 3 is shown as 3x, and 0
    // as N. The last row, 4 0 7, is the draw the winner box and the wheels show.
    const int history[10][4] = {{3, 0, 7, 0}, {9, 9, 1, 0}, {0, 4, 2, 3}, {5, 5, 5, 0}, {1, 2, 8, 0},
                                {7, 7, 0, 5}, {2, 6, 4, 0}, {8, 0, 0, 0}, {4, 1, 9, 2}, {4, 0, 7, 0}};
    for (int i = 0; i < 10; ++i) {
        root.at(QStringLiteral("tripple_hst_%1").arg(i)).setText(QString::number(history[i][0]));
        root.at(QStringLiteral("double_hst_%1").arg(i)).setText(QString::number(history[i][1]));
        root.at(QStringLiteral("single_hst_%1").arg(i)).setText(QString::number(history[i][2]));
        root.at(QStringLiteral("hstb_%1").arg(i)).setText(history[i][3] ? QString::number(history[i][3]) + u'x' : QStringLiteral("N"));
    }
    for (const char *bar : {"tripleBar", "doubleBar", "singleBar"}) {
        auto &b = root.at(QLatin1String(bar));
        // Dropping the last three letters turns tripleBar into triple, from which the child names
        // tripleBet and tripleWin are made.
        const QString kind = QString::fromLatin1(bar).chopped(3);
        b.at(kind + QStringLiteral("Bet/txt")).setText(QStringLiteral("0"));
        b.at(kind + QStringLiteral("Win/txt")).setText(QStringLiteral("0"));
    }
    root.at(QStringLiteral("tripple_total_bet_txt")).setText(QStringLiteral("65"));
    root.at(QStringLiteral("zoom_holder/winnerBox/main/main_txt")).setText(QStringLiteral("407"));
    root.at(QStringLiteral("zoom_holder/tripleCenter")).setVisible(true);
    root.at(QStringLiteral("zoom_holder/tripple_hub")).setVisible(true);
    // The wheels are set to rest on 4, 0 and 7, to agree with the winner box. The digits are in
    // wheel order, and the elements count from 1, so index 0 turns tripple_wheel1.
    const Digits rest{4, 0, 7};
    const int digits[] = {rest.hundreds, rest.tens, rest.units};
    for (int w = 0; w < kWheels; ++w)
        root.at(QStringLiteral("zoom_holder/tripple_wheel%1").arg(w + 1)).setRotation(restAngle(w, digits[w]));
}

// Puts the window straight at its open position, with no slide to wait for.
void openWindow(display::Element &root, const char *name)
{
    root.at(QLatin1String(name)).setPos(geometry::kBoardArea.topLeft());
}

}  // namespace

int main(int argc, char **argv)
{
    // The application object must exist before fonts and pixmaps are used, so it comes ahead of
    // the renderer and the stage.
    QApplication app(argc, argv);
    // Without an argument the pictures go to the current folder. Nothing here creates the folder,
    // so it must exist already.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // One renderer serves every pose and must outlive the element trees built with it.
    display::LookRenderer looks;
    display::Stage stage;
    // Every pose builds a new element tree, so nothing one pose changes can show in the next. The
    // board cells are added before the pose's own function runs, since that function looks them up
    // by path.
    const auto pose = [&](const QString &name, const std::function<void(display::Element &)> &set) {
        display::Element *root = display::buildLayout(QStringLiteral("triple"), looks);
        addBoardElements(*root, looks);
        common(*root);
        set(*root);
        stage.setScreenRoot(root);
        display::renderStage(stage).save(out.filePath(name + QStringLiteral(".png")));
        // The stage lets go of the root before it is deleted, so that it never holds a pointer to
        // a freed tree.
        stage.setScreenRoot(nullptr);
        delete root;
    };
    // An empty function gives the shared state alone, with no window open.
    pose(QStringLiteral("triple-wheel"), [](display::Element &) {});
    pose(QStringLiteral("triple-window"), [](display::Element &root) {
        openWindow(root, "tripple_window");
        auto &triple = root.at(QStringLiteral("tripple_window"));
        // Sub-window 3 is the one shown, and its selector has look 2 to match. Selector 7 takes
        // look 3 and the others look 1, so one picture shows three selector looks.
        for (int w = 0; w < kSubWindows; ++w) {
            triple.at(QStringLiteral("tripple_select_%1/txt").arg(w)).setText(selectorLabel(w));
            triple.at(QStringLiteral("tripple_window_%1").arg(w)).setVisible(w == 3);
            triple.at(QStringLiteral("tripple_select_%1").arg(w)).setLook(w == 3 ? 2 : w == 7 ? 3 : 1);
        }
        auto &sub = triple.at(QStringLiteral("tripple_window_3"));
        label(sub, QStringLiteral("point_"), Window::Triple, 3);
        // Ten stakes of 5 and one of 100 add up to the 150 written on the triple bar below. Change
        // them together.
        for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            stake(sub.at(QStringLiteral("point_%1").arg(n)), 5);
        stake(sub.at(QStringLiteral("point_77")), 100);
        // This cell already holds 5 from the loop; staking it again changes its look and leaves
        // the total at 150.
        stake(sub.at(QStringLiteral("point_7")), 5, 3);
        root.at(QStringLiteral("tripleBar")).setLook(2);
        root.at(QStringLiteral("tripleBar/tripleBet")).setLook(2);
        root.at(QStringLiteral("tripleBar/tripleBet/txt")).setText(QStringLiteral("150"));
    });
    pose(QStringLiteral("triple-double"), [](display::Element &root) {
        openWindow(root, "double_window");
        auto &ending = root.at(QStringLiteral("double_window"));
        label(ending, QStringLiteral("point_"), Window::Double);
        stake(ending.at(QStringLiteral("point_7")), 1000);
        stake(ending.at(QStringLiteral("point_42")), 50);
        ending.at(QStringLiteral("tripleBar_copy/tripleBet")).setText(QStringLiteral("150"));
        // The double window carries its own copy of the triple bar, so the one on the root is
        // hidden.
        root.at(QStringLiteral("tripleBar")).setVisible(false);
        root.at(QStringLiteral("doubleBar")).setLook(2);
    });
    pose(QStringLiteral("triple-single"), [](display::Element &root) {
        openWindow(root, "single_window");
        auto &single = root.at(QStringLiteral("single_window"));
        label(single, QStringLiteral("single_"), Window::Single);
        // Five digits make the longest stake text in these poses, a check that it fits its cell.
        stake(single.at(QStringLiteral("single_7")), 10000);
        stake(single.at(QStringLiteral("single_2")), 10);
        root.at(QStringLiteral("tripleBar")).setVisible(false);
        root.at(QStringLiteral("doubleBar")).setVisible(false);
        root.at(QStringLiteral("singleBar")).setLook(2);
    });
    // Betting closed and the wheels enlarged: the time, its colour and the info line replace what
    // common() set.
    pose(QStringLiteral("triple-closed-zoomed"), [](display::Element &root) {
        root.at(QStringLiteral("zoom_bg")).setVisible(true);
        root.at(QStringLiteral("zoom_bg2")).setVisible(true);
        root.at(QStringLiteral("zoom_holder/wheel_gold")).setVisible(false);
        auto &holder = root.at(QStringLiteral("zoom_holder"));
        holder.setScale(1.15);
        // 683 is half the 1366 stage width. Taking 280 off both coordinates of the centre puts the
        // holder's position at (403, 110).
        holder.setPos(683 - 280, 390 - 280);
        root.at(QStringLiteral("noMorePlayTriple")).setVisible(true);
        root.at(QStringLiteral("noMorePlayTriple")).setLook(21);
        root.at(QStringLiteral("tripple_time_txt")).setText(QStringLiteral("03"));
        root.at(QStringLiteral("tripple_time_txt")).setTextColor(QColor(0xFA2A05));
        root.at(QStringLiteral("tripple_info_txt")).setText(QStringLiteral("No More Play"));
    });
    // The three parts add up to the amount won: 270 + 1,350 + 13,500 = 15,120. The digits shown
    // over the wheels, 4, 0 and 7, repeat the number the wheels rest on.
    pose(QStringLiteral("triple-win"), [](display::Element &root) {
        auto &win = root.at(QStringLiteral("youWin_PopUp"));
        win.setVisible(true);
        win.at(QStringLiteral("wonTxt")).setText(QStringLiteral("15,120.00"));
        win.at(QStringLiteral("singleWinTxt")).setText(QStringLiteral("270"));
        win.at(QStringLiteral("doubleWinTxt")).setText(QStringLiteral("1,350"));
        win.at(QStringLiteral("tripleWinTxt")).setText(QStringLiteral("13,500"));
        auto &digits = root.at(QStringLiteral("zoom_holder/tripleWinningAnimation"));
        digits.setVisible(true);
        digits.at(QStringLiteral("tripleNo")).setText(QStringLiteral("4"));
        digits.at(QStringLiteral("doubleNo")).setText(QStringLiteral("0"));
        digits.at(QStringLiteral("singleNo")).setText(QStringLiteral("7"));
        root.at(QStringLiteral("zoom_holder/tripleCenter")).setLook(3);
    });
    // The error is shown over the shared state, with no window open.
    pose(QStringLiteral("triple-error"), [](display::Element &root) {
        root.at(QStringLiteral("network_error")).setVisible(true);
    });
    // No event loop is run: each pose is rendered and saved within its own call.
    return 0;
}
