/*
 * Supplies the values that fit the common information popup to this game: element names, reply
 * keys, switches and messages. They are put together on the first call of fortuneInfo() and kept.
 * The id and the receipt name come from the game's description, so they cannot drift apart from
 * it.
 */
#include "wheel/fortune/fortune_info.h"

#include "wheel/fortune/fortune_description.h"

namespace terminal::wheel::fortune {

namespace {

// The ten numbers as the stake list holds them, under `prefix`.
QStringList numbered(const QString &prefix)
{
    // The order matters: entry i names the stake at index i, so "Number " gives "Number 0" first
    // and "Number 9" last.
    QStringList names;
    for (int digit = 0; digit < 10; ++digit)
        names.append(prefix + QString::number(digit));
    return names;
}

QString drawResult(const QString &result)
{
    // A result of "7" reads "7X"; an empty result still gives the "X".
    return result + QLatin1Char('X');
}

wheel_info::InfoGame makeInfo()
{
    const catalog::GameDescription &game = fortuneDescription();
    // Designated initialisers must follow the order in which InfoGame declares its members, so a
    // new value goes in at its declared place. The number of amounts read matches the ten names in
    // the positions list.
    return wheel_info::InfoGame{
        .screen = shell::ScreenId::Fortune,
        .gameId = game.gameId,
        .names = {.layout = QStringLiteral("wheel_info_fortune"),
                  .popup = QStringLiteral("fortune2_info_page"),
                  .infoButton = QStringLiteral("fortune2_info_btn"),
                  .claimBox = QStringLiteral("claim_txt"),
                  .claimButton = QStringLiteral("claim_btn"),
                  .printToggle = QStringLiteral("fortune2_print_enable_btn"),
                  .betDetails = QStringLiteral("fortune2_betdetails_window")},
        .drawTimeSeparator = QLatin1Char('-'),
        .summaryShape = wheel_info::SummaryShape::Lists,
        .drawResult = drawResult,
        .detailsPositions = numbered(QStringLiteral("Singles : ")),
        .detailsAmountsRead = 10,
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
        .receiptName = game.name,
        .receiptPositions = numbered(QStringLiteral("Number ")),
    };
}

}  // namespace

const wheel_info::InfoGame &fortuneInfo()
{
    static const wheel_info::InfoGame info = makeInfo();
    return info;
}

}  // namespace terminal::wheel::fortune
