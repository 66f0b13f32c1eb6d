#pragma once

#include "net/send_guard.h"
#include "wheel_info/action_receipts.h"

#include <QString>

namespace terminal::display {
class Element;
}
namespace terminal::net {
class ApiReply;
}

namespace terminal::wheel_info {

class HistoryPage;
class InfoContext;

// Cancel, reprint, claim and claim all on the history page, the claim box
// and the print toggle of the game screen. The server decides; the client
// reports its answer, takes the new balance and refreshes the history.
class TicketActions {
public:
    struct Controls {
        display::Element &cancel;
        display::Element &reprint;
        display::Element &claim;
        display::Element &claimAll;
        display::Element &claimBox;
        display::Element &claimButton;
        display::Element &printToggle;
    };

    TicketActions(InfoContext &context, HistoryPage &history, Controls controls);

    void enter();
    // The betting window arms and disarms cancel, claim and the claim box.
    void setBettingOpen(bool open);
    // Opening the popup and the Game History tab make Claim and Claim All
    // respond again, even while a claim is out.
    void releaseClaims();

private:
    void cancel();
    void reprint();
    void claimSelected();
    void claimFromBox();
    void claimAll();
    void flipPrint();
    void showPrintLook();
    void sendTake(const QString &ticketId);
    void sendClaim(net::Verb verb, net::Form form, net::ApiHandlers handlers);
    void onCancelReply(const net::ApiReply &reply);
    void onReprintReply(const net::ApiReply &reply, const QString &ticketId);
    void onClaimReply(const net::ApiReply &reply, const QString &balanceKey, bool playsTicket, const QString &ticketId);
    void setClaimsArmed();
    net::Form ticketForm(const QString &ticketId) const;

    InfoContext &context_;
    HistoryPage &history_;
    Controls controls_;
    bool claimOpen_ = false;  // the betting window's part of Claim
    net::SendGuard reprintGuard_;
    net::SendGuard claimGuard_;
    ActionReceipts receipts_;
};

}  // namespace terminal::wheel_info
