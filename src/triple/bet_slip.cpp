/*
 * Turns the stakes on the board into a printable receipt and hands it to the printer. printBetSlip
 * decides whether a slip is due, betSlip lays out the sections in printing order, and
 * windowSection fills in one window. The amounts are read from the board during the call, so its
 * stakes must still be on it then.
 */
#include "triple/bet_slip.h"

#include "shell/receipt_printing.h"
#include "shell/session.h"
#include "triple/triple_description.h"
#include "triple/triple_board.h"

namespace terminal::triple {

namespace {

struct WindowShape {
    Window window;
    const char *name;
    int cells;
};

constexpr WindowShape kWindows[] = {
    {Window::Single, "Single", kSingleCells},
    {Window::Double, "Double", kDoubleCells},
    {Window::Triple, "Triple", kTripleCells},
};

// Up to this many numbers of a window are listed one by one; more are summed.
constexpr int kListedNumbers = 8;

QString numberText(const WindowShape &shape, int number)
{
    // Leading zeros keep the digits of the window: number 7 reads "7" as a single, "07" as a
    // double and "007" as a triple.
    const int digits = shape.window == Window::Single ? 1 : shape.window == Window::Double ? 2 : 3;
    return QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

platform::ReceiptSection windowSection(const TripleBoard &board, const WindowShape &shape)
{
    platform::ReceiptSection section{.heading = QString::fromLatin1(shape.name), .lines = {}};
    QList<platform::ReceiptLine> staked;
    for (int n = 0; n < shape.cells; ++n)
        if (const int value = board.cell({shape.window, n}).value; value > 0)
            staked.append({numberText(shape, n), QString::number(value)});
    // With 8 staked numbers each gets its own line; with 9 the section holds "9 numbers" and no
    // amount, and the window total below carries the sum.
    if (staked.size() <= kListedNumbers)
        section.lines = staked;
    else
        section.lines.append({QStringLiteral("%1 numbers").arg(staked.size()), QString()});
    section.lines.append({QStringLiteral("Window total"), QString::number(board.windowTotal(shape.window))});
    return section;
}

}  // namespace

platform::Receipt betSlip(const shell::Session &session, const QDateTime &now, const TripleBoard &board,
                          qint64 drawId)
{
    const QString &game = tripleDescription().name;
    platform::Receipt slip;
    slip.title = game.toUpper() + QStringLiteral(" BET SLIP");
    slip.sections.append(shell::counterSection(session, game));
    slip.sections.append({.heading = {}, .lines = {{QStringLiteral("Draw"), QString::number(drawId)}}});
    // A window without stakes leaves no section at all, not one with a zero total.
    for (const WindowShape &shape : kWindows)
        if (board.windowTotal(shape.window) > 0)
            slip.sections.append(windowSection(board, shape));
    slip.sections.append({.heading = {},
                          .lines = {{QStringLiteral("Total"), QString::number(board.total()), true},
                                    {QStringLiteral("Posted"),
                                     shell::receiptTime(now)}}});
    slip.footer = QStringLiteral("Wins are paid at the draw");
    return slip;
}

void printBetSlip(platform::Printer *printer, const shell::Session &session, const QDateTime &now,
                  const TripleBoard &board, qint64 drawId, std::function<void(const QString &)> say)
{
    if (!session.printEnabled || !printer || board.total() <= 0)
        return;
    // The callback owns `say` and a copy of the draw number, so it does not lean on this call's
    // arguments.
    shell::printReceipt(printer, betSlip(session, now, board, drawId), [say = std::move(say), drawId] {
        say(shell::printerNotReady(QStringLiteral("bets on draw %1 posted, slip not printed").arg(drawId)));
    });
}

}  // namespace terminal::triple
