#pragma once

#include "shell/screen_id.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

namespace terminal::wheel_info {

// How a game's `gamesummary` reply lists its tickets.
enum class SummaryShape {
    Lists,    // eight top-level lists of equal length, ticket i at index i
    Records,  // `data`: one record per ticket
};

// Names of the elements the information piece puts on its game screen.
struct InfoElementNames {
    QString layout;        // assets/layouts/<layout>.json
    QString popup;         // `fortune2_info_page` / `joker2_info_page`
    QString infoButton;
    QString claimBox;
    QString claimButton;
    QString printToggle;
    QString betDetails;
};

// Everything in which the two wheel games' information popups differ. One
// popup, one history, one set of ticket actions and one report read these;
// each wheel game fills its own in its folder and registers it.
struct InfoGame {
    shell::ScreenId screen;
    QString gameId;
    InfoElementNames names;

    QChar drawTimeSeparator;  // the `dt` of `drawtime`
    SummaryShape summaryShape;
    // The Results grid text of a draw's `result`.
    QString (*drawResult)(const QString &result);
    // The bet-details window's name of each position of a ticket's amounts.
    QStringList detailsPositions;
    // How many of a ticket's amounts the window reads; nullopt: every one
    // listed, those past the positions unnamed.
    std::optional<qsizetype> detailsAmountsRead;
    QString detailsKey;        // `play_details` / `bet_values`
    QString ticketBalanceKey;  // new balance in `cancelbet` and `take` replies
    int rulesPage;

    // Opening, tabs and closing.
    bool openingEmptiesMainMessage;
    bool resultsTabEmptiesGrid;
    bool detailsEmptiesMessage;
    QString closingMessage;
    bool closingPlaysSelect;
    bool infoButtonArmedAtSetUp;       // whatever the time left
    bool cancelAndClaimArmedAtSetUp;   // the history page's, whatever the time left

    // Ticket action messages.
    QString cancelFailedPopup;
    QString reprintFailed;
    bool reprintPlaysTicket;

    // Receipts: the game's name and each stake-list slot's name, in order.
    QString receiptName;
    QStringList receiptPositions;
};

// Adds the table of a game's popup; a game registered again keeps one table.
void registerInfoGame(const InfoGame &game);
// The table registered for the game shown on `screen`; nullptr for a screen
// without a popup.
const InfoGame *infoGameOf(shell::ScreenId screen);

}  // namespace terminal::wheel_info
