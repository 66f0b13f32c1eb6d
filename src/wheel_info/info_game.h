#pragma once

#include "shell/screen_id.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace terminal::wheel_info {

// How a game's `gamesummary` reply lists its tickets.
enum class SummaryShape {
    Lists,    // eight top-level lists of equal length, ticket i at index i
    Records,  // `data`: one record per ticket
};

// How a game writes the result text of a draw.
enum class ResultForm {
    Plain,      // the result and "X"
    CardCodes,  // the card name of the leading two-digit code, the rest, "X"
};

// How the bet-details window names the positions of a ticket's amounts.
enum class PositionNames {
    Singles,  // "Singles : " and the number, positions 0 to 9
    Joker,    // the suit, rank and card names of the Joker stake list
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
// popup, one history, one set of ticket actions and one report read these.
struct InfoGame {
    shell::ScreenId screen;
    QString gameId;
    InfoElementNames names;

    QChar drawTimeSeparator;  // the `dt` of `drawtime`
    SummaryShape summaryShape;
    ResultForm resultForm;
    PositionNames positionNames;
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

const InfoGame &fortuneInfo();
const InfoGame &jokerInfo();
// The table of the game shown on `screen`; nullptr for a screen without a popup.
const InfoGame *infoGameOf(shell::ScreenId screen);

}  // namespace terminal::wheel_info
