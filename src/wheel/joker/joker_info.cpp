/*
 * Builds the data behind Joker's information popup: element names, reply keys, texts, behaviour
 * switches and the two lists that name the stake slots. makeInfo runs once, on the first jokerInfo
 * call, and stores both lists ready made, while drawResult is stored as a function for later
 * calls. Both lists follow the same order of 19 slots, so an index means the same stake in either.
 */
#include "wheel/joker/joker_info.h"

#include "wheel/joker/joker_cards.h"
#include "wheel/joker/joker_description.h"

namespace terminal::wheel::joker {

namespace {

// The card name of the number in the result's first two characters, its
// characters 3 to 7, and "X".
QString drawResult(const QString &result)
{
    bool ok = false;
    const int code = result.left(2).toInt(&ok);
    // Two characters that are no number give a single blank, the same text cardName returns when
    // neither digit names anything.
    const QString card = ok && code >= 0 ? cardName(code) : QStringLiteral(" ");
    // mid takes at most five characters, and fewer when the text is short: "2312345" becomes "K
    // S12345X", and "23" alone becomes "K SX".
    return card + result.mid(2, 5) + QLatin1Char('X');
}

// The stake list's slots as the bet details name them: the seven lines,
// then the cards by their codes.
QStringList detailsPositions()
{
    // These seven keep the order of lines(), rows before columns, so slot 0 is the hearts row and
    // slot 6 the kings column.
    QStringList names = {QStringLiteral("hrt"),   QStringLiteral("spd"),   QStringLiteral("dmd"), QStringLiteral("clb"),
                         QStringLiteral("jacks"), QStringLiteral("queen"), QStringLiteral("kings")};
    // The cards follow in index order, so slot 7 is JH and slot 18 is KC.
    for (const Card &card : cards())
        names.append(card.code);
    return names;
}

// The same slots as a receipt names them.
QStringList receiptPositions()
{
    // Written out by hand, so a change to the order of cards() or lines() has to be repeated here,
    // or receipts would name the wrong stake.
    return {QStringLiteral("Hearts row"),       QStringLiteral("Spades row"),       QStringLiteral("Diamonds row"),
            QStringLiteral("Clubs row"),        QStringLiteral("Jacks column"),     QStringLiteral("Queens column"),
            QStringLiteral("Kings column"),     QStringLiteral("Jack of Hearts"),   QStringLiteral("Queen of Hearts"),
            QStringLiteral("King of Hearts"),   QStringLiteral("Jack of Spades"),   QStringLiteral("Queen of Spades"),
            QStringLiteral("King of Spades"),   QStringLiteral("Jack of Diamonds"), QStringLiteral("Queen of Diamonds"),
            QStringLiteral("King of Diamonds"), QStringLiteral("Jack of Clubs"),    QStringLiteral("Queen of Clubs"),
            QStringLiteral("King of Clubs")};
}

wheel_info::InfoGame makeInfo()
{
    const catalog::GameDescription &game = jokerDescription();
    return wheel_info::InfoGame{
        .screen = shell::ScreenId::Joker,
        .gameId = game.gameId,
        .names = {.layout = QStringLiteral("wheel_info_joker"),
                  .popup = QStringLiteral("joker2_info_page"),
                  .infoButton = QStringLiteral("joker2_info_btn"),
                  .claimBox = QStringLiteral("joker2Claim_txt"),
                  .claimButton = QStringLiteral("joker2Claim_btn"),
                  .printToggle = QStringLiteral("joker2_print_enable_btn"),
                  .betDetails = QStringLiteral("joker2_betdetails_window")},
        .drawTimeSeparator = QLatin1Char('/'),
        .summaryShape = wheel_info::SummaryShape::Records,
        .drawResult = drawResult,
        .detailsPositions = detailsPositions(),
        .detailsAmountsRead = std::nullopt,
        .detailsKey = QStringLiteral("bet_values"),
        .ticketBalanceKey = QStringLiteral("credit"),
        .rulesPage = 4,
        .openingEmptiesMainMessage = true,
        .resultsTabEmptiesGrid = true,
        .detailsEmptiesMessage = true,
        .closingMessage = QStringLiteral("Place Your Bets"),
        .closingPlaysSelect = false,
        .infoButtonArmedAtSetUp = false,
        .cancelAndClaimArmedAtSetUp = true,
        .cancelFailedPopup = QStringLiteral("Ticket Cancel failed."),
        .reprintFailed = QStringLiteral("Ticket Reprint Cancelled"),
        .reprintPlaysTicket = false,
        .receiptName = game.name,
        .receiptPositions = receiptPositions(),
    };
}

}  // namespace

const wheel_info::InfoGame &jokerInfo()
{
    static const wheel_info::InfoGame info = makeInfo();
    return info;
}

}  // namespace terminal::wheel::joker
