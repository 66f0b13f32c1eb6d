#include "wheel_info/info_game.h"

namespace terminal::wheel_info {

namespace {

QStringList fortuneReceiptPositions()
{
    QStringList names;
    for (int digit = 0; digit < 10; ++digit)
        names.append(QStringLiteral("Number %1").arg(digit));
    return names;
}

// The Joker stake list's slots, in order: the seven lines, then the cards.
QStringList jokerReceiptPositions()
{
    return {QStringLiteral("Hearts row"),       QStringLiteral("Spades row"),       QStringLiteral("Diamonds row"),
            QStringLiteral("Clubs row"),        QStringLiteral("Jacks column"),     QStringLiteral("Queens column"),
            QStringLiteral("Kings column"),     QStringLiteral("Jack of Hearts"),   QStringLiteral("Queen of Hearts"),
            QStringLiteral("King of Hearts"),   QStringLiteral("Jack of Spades"),   QStringLiteral("Queen of Spades"),
            QStringLiteral("King of Spades"),   QStringLiteral("Jack of Diamonds"), QStringLiteral("Queen of Diamonds"),
            QStringLiteral("King of Diamonds"), QStringLiteral("Jack of Clubs"),    QStringLiteral("Queen of Clubs"),
            QStringLiteral("King of Clubs")};
}

InfoGame makeFortune()
{
    return InfoGame{
        .screen = shell::ScreenId::Fortune,
        .gameId = QStringLiteral("59"),
        .names = {.layout = QStringLiteral("wheel_info_fortune"),
                  .popup = QStringLiteral("fortune2_info_page"),
                  .infoButton = QStringLiteral("fortune2_info_btn"),
                  .claimBox = QStringLiteral("claim_txt"),
                  .claimButton = QStringLiteral("claim_btn"),
                  .printToggle = QStringLiteral("fortune2_print_enable_btn"),
                  .betDetails = QStringLiteral("fortune2_betdetails_window")},
        .drawTimeSeparator = QLatin1Char('-'),
        .summaryShape = SummaryShape::Lists,
        .resultForm = ResultForm::Plain,
        .positionNames = PositionNames::Singles,
        .detailsKey = QStringLiteral("play_details"),
        .ticketBalanceKey = QStringLiteral("balance"),
        .rulesPage = 2,
        .openingEmptiesMainMessage = false,
        .resultsTabEmptiesGrid = false,
        .detailsEmptiesMessage = false,
        .closingMessage = QStringLiteral("Place Your Bets."),
        .closingPlaysSelect = true,
        .infoButtonArmedAtSetUp = true,
        .cancelAndClaimArmedAtSetUp = false,
        .cancelFailedPopup = QStringLiteral(" Ticket Cancel failed."),
        .reprintFailed = QStringLiteral(" Ticket Reprint failed !"),
        .reprintPlaysTicket = true,
        .receiptName = QStringLiteral("Fortune"),
        .receiptPositions = fortuneReceiptPositions(),
    };
}

InfoGame makeJoker()
{
    return InfoGame{
        .screen = shell::ScreenId::Joker,
        .gameId = QStringLiteral("58"),
        .names = {.layout = QStringLiteral("wheel_info_joker"),
                  .popup = QStringLiteral("joker2_info_page"),
                  .infoButton = QStringLiteral("joker2_info_btn"),
                  .claimBox = QStringLiteral("joker2Claim_txt"),
                  .claimButton = QStringLiteral("joker2Claim_btn"),
                  .printToggle = QStringLiteral("joker2_print_enable_btn"),
                  .betDetails = QStringLiteral("joker2_betdetails_window")},
        .drawTimeSeparator = QLatin1Char('/'),
        .summaryShape = SummaryShape::Records,
        .resultForm = ResultForm::CardCodes,
        .positionNames = PositionNames::Joker,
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
        .receiptName = QStringLiteral("Joker"),
        .receiptPositions = jokerReceiptPositions(),
    };
}

}  // namespace

const InfoGame &fortuneInfo()
{
    static const InfoGame game = makeFortune();
    return game;
}

const InfoGame &jokerInfo()
{
    static const InfoGame game = makeJoker();
    return game;
}

const InfoGame *infoGameOf(shell::ScreenId screen)
{
    if (screen == shell::ScreenId::Fortune)
        return &fortuneInfo();
    if (screen == shell::ScreenId::Joker)
        return &jokerInfo();
    return nullptr;
}

}  // namespace terminal::wheel_info
