#include "info_test_support.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>

namespace terminal::wheel_info::testing {
namespace {

// The longest ticket id the server hands out: two such ids differ in their last digits.
const QString kLongestId = QStringLiteral("30000000000000000017");

// One ticket of each shape whose every cell is as wide as a real one gets:
// the longest id (a text: 20 digits pass 64 bits), a draw number and stakes at their largest, a cancelled
// claim, a result with its multiplier, afternoon times.
QByteArray widestTickets(const InfoGame &game)
{
    if (game.summaryShape == SummaryShape::Lists) {
        return R"({"status":true,"game_id":["30000000000000000017","30000000000000000018"],"game_play":[99999,99998],
            "play":[50000,10],"win":[450000,0],"claim":["No","Cancelled"],"result":["8","9"],
            "draw_time":["2024-03-05 12:58:00","2024-03-05 12:56:00"],
            "ticket_time":["2024-03-05 12:57:59","2024-03-05 12:55:59"]})";
    }
    return R"({"status":true,"data":[
        {"game_id":"30000000000000000017","game_play":99999,"play":100000,"win":1100000,"claim":"No",
         "result":"33 10x","draw_time":"2024-03-05 12:58:00","ticket_time":"2024-03-05 12:57:59"},
        {"game_id":"30000000000000000018","game_play":99998,"play":10,"win":"0","claim":"Cancelled",
         "result":"41","draw_time":"2024-03-05 12:56:00","ticket_time":"2024-03-05 12:55:59"}]})";
}

// Room Qt's item view keeps on each side of a cell's text, and the headers' padding.
constexpr int kCellMargin = 4;

class WholeIds : public InfoFixture, public ::testing::WithParamInterface<const InfoGame *> {
protected:
    void showEveryTicket()
    {
        enterAndOpen(*GetParam());
        popupEl(QStringLiteral("info_gamehistory/loadvalues_btn")).tap();
        http.replyLastOf("gamesummary", widestTickets(*GetParam()));
        popupEl(QStringLiteral("info_gamehistory/showAll_btn")).tap();
    }

    // Cells and headers of `view` that do not fit their column.
    static QStringList cutCells(QTableView &view)
    {
        QStringList cut;
        const QFontMetrics cells(view.font());
        QFont headerFont = view.horizontalHeader()->font();
        headerFont.setBold(true);
        const QFontMetrics headers(headerFont);
        for (int c = 0; c < view.model()->columnCount(); ++c) {
            const int room = view.columnWidth(c) - 2 * kCellMargin;
            const QString header = view.model()->headerData(c, Qt::Horizontal).toString();
            if (headers.horizontalAdvance(header) > room)
                cut.append(QStringLiteral("header ") + header);
            for (int r = 0; r < rows(view); ++r) {
                if (cells.horizontalAdvance(cell(view, r, c)) > room)
                    cut.append(header + QStringLiteral(": ") + cell(view, r, c));
            }
        }
        return cut;
    }
};

INSTANTIATE_TEST_SUITE_P(BothGames, WholeIds, ::testing::ValuesIn(kBothGames),
                         [](const auto &info) { return info.param->gameId == u"59" ? "Fortune" : "Joker"; });

TEST_P(WholeIds, GameHistoryShowsEveryCellWhole)
{
    showEveryTicket();
    QTableView &view = historyView();
    ASSERT_EQ(rows(view), 2);
    EXPECT_EQ(cell(view, 0, 0), kLongestId);
    const QStringList cut = cutCells(view);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
}

TEST_P(WholeIds, BetDetailsNameTheirTicketWhole)
{
    showEveryTicket();
    historyView().selectRow(0);
    popupEl(QStringLiteral("info_gamehistory/details_btn")).tap();
    const QByteArray stakes = GetParam()->summaryShape == SummaryShape::Lists
                                  ? R"({"status":true,"play_details":[0,0,0,0,0,0,0,0,50000,0]})"
                                  : R"({"status":true,"bet_values":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,100000]})";
    http.replyLastOf("reprint", stakes);
    display::Element &window = screenEl(GetParam()->names.betDetails);
    ASSERT_TRUE(window.isVisible());
    display::Element &ticket = window.at(QStringLiteral("ticket_txt"));
    EXPECT_TRUE(ticket.text().endsWith(kLongestId)) << ticket.text().toStdString();
    EXPECT_TRUE(ticket.showsWholeText()) << ticket.text().toStdString();
    const QStringList cut = cutCells(detailsView());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
}

TEST_P(WholeIds, ClaimBoxShowsTheLongestIdWhole)
{
    enter(*GetParam());
    QLineEdit *box = screenEl(GetParam()->names.claimBox).input();
    ASSERT_NE(box, nullptr);
    box->setText(kLongestId);
    const QMargins margins = box->textMargins() + box->contentsMargins();
    const int room = box->width() - margins.left() - margins.right() - 2 * kCellMargin;
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(kLongestId), room) << "room " << room;
}

}  // namespace
}  // namespace terminal::wheel_info::testing
