/*
 * Handles cancelling, reprinting and claiming tickets, and the switch for printing. A tap takes
 * the ticket selected in the history page, or the id in the claim box, and sends a request; the
 * reply handler shows the outcome and, after a cancel or claim, takes the new balance and asks the
 * history for a fresh summary. Buttons follow two guards and the betting window: the guard
 * callbacks and setBettingOpen() arm and disarm them as these change. Cancels and claims go
 * through sendMoney(), and a successful reply to them whose balance cannot be read closes the
 * game.
 */
#include "wheel_info/ticket_actions.h"

#include "platform/display/element.h"
#include "platform/display/stage.h"
#include "platform/sound_cue.h"
#include "shell/session.h"
#include "wheel_info/history_page.h"
#include "wheel_info/info_context.h"
#include "wheel_info/info_replies.h"

#include <QLineEdit>

namespace terminal::wheel_info {

using display::PointerEvent;

// The claim guard's callback ignores its argument because Claim also depends on claimOpen_;
// setClaimsArmed() works out both buttons from the current state.
TicketActions::TicketActions(InfoContext &context, HistoryPage &history, Controls controls)
    : context_(context),
      history_(history),
      controls_(controls),
      reprintGuard_([this](bool armed) {
          if (armed)
              controls_.reprint.arm(PointerEvent::Tap, [this] { reprint(); });
          else
              controls_.reprint.disarm(PointerEvent::Tap);
      }),
      claimGuard_([this](bool) { setClaimsArmed(); }),
      receipts_(context)
{
    controls_.reprint.arm(PointerEvent::Tap, [this] { reprint(); });
    controls_.printToggle.arm(PointerEvent::Tap, [this] { flipPrint(); });
    setClaimsArmed();
    if (QLineEdit *box = controls_.claimBox.input()) {
        box->setPlaceholderText(QStringLiteral("Ticket ID"));
        QPalette palette = box->palette();
        palette.setColor(QPalette::PlaceholderText, QColor(0xff, 0xf6, 0xdc, 0x80));
        box->setPalette(palette);
        // A scanner ends each id with Enter: it claims as the button would.
        QObject::connect(box, &QLineEdit::returnPressed, box, [this] {
            // Enter does not pass through the button, so the button's armed state is checked here;
            // while it is disarmed the key claims nothing and the id stays in the box.
            if (controls_.claimButton.isArmed(PointerEvent::Tap))
                claimFromBox();
        });
    }
}

void TicketActions::enter()
{
    showPrintLook();
    context_.stage().setTypingTarget(&controls_.claimBox);
    controls_.claimButton.arm(PointerEvent::Tap, [this] { claimFromBox(); });
    // Where the flag is not set, Cancel and claimOpen_ are left as they are for setBettingOpen()
    // to change.
    if (context_.game().cancelAndClaimArmedAtSetUp) {
        controls_.cancel.arm(PointerEvent::Tap, [this] { cancel(); });
        claimOpen_ = true;
        setClaimsArmed();
    }
}

// Opens or closes Cancel, Claim and the claim box's button together. Claim All is not tied to the
// betting window, so `open` has no effect on it.
void TicketActions::setBettingOpen(bool open)
{
    claimOpen_ = open;
    if (open) {
        controls_.cancel.arm(PointerEvent::Tap, [this] { cancel(); });
        controls_.claimButton.arm(PointerEvent::Tap, [this] { claimFromBox(); });
    } else {
        controls_.cancel.disarm(PointerEvent::Tap);
        controls_.claimButton.disarm(PointerEvent::Tap);
    }
    setClaimsArmed();
}

// Frees the claim guard without waiting for a reply and arms the claim buttons to match; Claim
// still stays off while claimOpen_ is false.
void TicketActions::releaseClaims()
{
    claimGuard_.end();
    setClaimsArmed();
}

// Claim needs the betting window and no claim out; Claim All only no claim out.
void TicketActions::setClaimsArmed()
{
    const bool free = !claimGuard_.busy();
    if (free && claimOpen_)
        controls_.claim.arm(PointerEvent::Tap, [this] { claimSelected(); });
    else
        controls_.claim.disarm(PointerEvent::Tap);
    if (free)
        controls_.claimAll.arm(PointerEvent::Tap, [this] { claimAll(); });
    else
        controls_.claimAll.disarm(PointerEvent::Tap);
}

net::Form TicketActions::ticketForm(const QString &ticketId) const
{
    net::Form form;
    form.add(QStringLiteral("unique_id"), ticketId);
    return form;
}

// Cancel.

void TicketActions::cancel()
{
    context_.play(platform::SoundCue::InfoSelect);
    context_.popupMessage(QString());
    // Without a selection the tap only plays its sound and clears the popup message.
    const auto id = history_.selectedTicketId();
    if (!id)
        return;
    // An unreadable reply closes the game. A failed request has no handler here, unlike the
    // claims, where both cases close it.
    context_.sendMoney(net::Verb::CancelBet, ticketForm(*id),
                       context_.whileCurrent({.reply = [this](const net::ApiReply &reply) { onCancelReply(reply); },
                                              .unreadable = [this] { context_.closeGame(); },
                                              .failed = {}}));
}

void TicketActions::onCancelReply(const net::ApiReply &reply)
{
    if (reply.status() != net::ReplyStatus::True) {
        context_.mainMessage(QStringLiteral("Ticket Cancel failed."));
        context_.popupMessage(context_.game().cancelFailedPopup);
        return;
    }
    // Read before any success is shown: without a balance the game closes, and neither the message
    // nor the summary request follows.
    const auto balance = readBalance(reply, context_.game().ticketBalanceKey);
    if (!balance) {
        context_.closeGame();
        return;
    }
    context_.popupMessage(QStringLiteral("Ticket Cancelled Successfully"));
    context_.takeBalance(*balance);
    history_.requestSummary();
    context_.play(platform::SoundCue::TicketDone);
}

// Reprint.

void TicketActions::reprint()
{
    context_.play(platform::SoundCue::InfoSelect);
    context_.popupMessage(QString());
    const auto id = history_.selectedTicketId();
    // The order matters: begin() runs only when a ticket is selected. The other way round, a tap
    // without a selection would take the guard and send nothing that could end it.
    if (!id || !reprintGuard_.begin())
        return;
    net::Form form = ticketForm(*id);
    form.add(QStringLiteral("details"), QStringLiteral("0"));
    // The id is copied into the handler because the selection may have changed by the time the
    // reply comes; the receipt must be for the ticket that was asked for.
    net::ApiHandlers handlers{.reply = [this, id = *id](const net::ApiReply &reply) { onReprintReply(reply, id); },
                              .unreadable = [this] { context_.closeGame(); },
                              .failed = {}};
    context_.sendGuarded(net::Verb::Reprint, std::move(form),
                         net::guarded(reprintGuard_, context_.whileCurrent(std::move(handlers))));
}

void TicketActions::onReprintReply(const net::ApiReply &reply, const QString &ticketId)
{
    if (reply.status() != net::ReplyStatus::True) {
        context_.popupMessage(context_.game().reprintFailed);
        return;
    }
    context_.popupMessage(QStringLiteral("Ticket Reprinted Successfully"));
    if (context_.game().reprintPlaysTicket)
        context_.play(platform::SoundCue::TicketDone);
    receipts_.reprinted(ticketId, history_.ticket(ticketId));
}

// Claims.

void TicketActions::claimSelected()
{
    context_.play(platform::SoundCue::InfoSelect);
    context_.popupMessage(QString());
    if (const auto id = history_.selectedTicketId())
        sendTake(*id);
}

void TicketActions::claimFromBox()
{
    context_.play(platform::SoundCue::InfoSelect);
    const QString id = controls_.claimBox.text();
    if (id.isEmpty()) {
        context_.mainMessage(QStringLiteral("Specify your ticket id"));
        return;
    }
    // Emptied before sending, so the box is ready for the next scan whatever the reply says.
    controls_.claimBox.setText(QString());
    sendTake(id);
}

void TicketActions::sendTake(const QString &ticketId)
{
    claimGuard_.begin();
    // Copied now, so the reply is read with the key in force when the claim was sent, even if
    // context_.game() has changed by then.
    const QString key = context_.game().ticketBalanceKey;
    net::ApiHandlers handlers{.reply = [this, key, ticketId](const net::ApiReply &reply) {
                                  onClaimReply(reply, key, true, ticketId);
                              },
                              .unreadable = [this] { context_.closeGame(); },
                              .failed = [this] { context_.closeGame(); }};
    sendClaim(net::Verb::Take, ticketForm(ticketId), std::move(handlers));
}

void TicketActions::claimAll()
{
    context_.play(platform::SoundCue::InfoSelect);
    claimGuard_.begin();
    // No single ticket goes with this claim: the balance is read under a fixed key, the ticket
    // sound is left out and the id passed on is empty.
    net::ApiHandlers handlers{
        .reply = [this](const net::ApiReply &reply) { onClaimReply(reply, QStringLiteral("balance"), false, {}); },
        .unreadable = [this] { context_.closeGame(); },
        .failed = [this] { context_.closeGame(); }};
    sendClaim(net::Verb::ClaimAll, net::Form{}, std::move(handlers));
}

// A claim the journal could not record is not sent, and holds nothing.
void TicketActions::sendClaim(net::Verb verb, net::Form form, net::ApiHandlers handlers)
{
    // On false no handler will come to end the guard; left busy, it would keep Claim and Claim All
    // disarmed.
    if (!context_.sendMoney(verb, std::move(form), net::guarded(claimGuard_, context_.whileCurrent(std::move(handlers)))))
        claimGuard_.end();
}

void TicketActions::onClaimReply(const net::ApiReply &reply, const QString &balanceKey, bool playsTicket,
                                 const QString &ticketId)
{
    switch (reply.status()) {
    case net::ReplyStatus::True: {
        const auto balance = readBalance(reply, balanceKey);
        if (!balance) {
            context_.closeGame();
            return;
        }
        // Must be read before takeBalance(), as the receipt is given both the old balance and the
        // new one.
        const net::Money before = context_.session().balance.value();
        context_.bothMessages(QStringLiteral("Win Added Successfully"));
        context_.takeBalance(*balance);
        history_.requestSummary();
        if (playsTicket)
            context_.play(platform::SoundCue::TicketDone);
        receipts_.claimed(ticketId, history_.ticket(ticketId), before, *balance);
        return;
    }
    case net::ReplyStatus::False:
        // A refusal takes no balance and prints nothing; a reply without `msg` puts an empty text
        // on both message lines.
        context_.bothMessages(reply.text(QStringLiteral("msg")).value_or(QString()));
        return;
    // These statuses show no message and take no balance.
    case net::ReplyStatus::Wait:
    case net::ReplyStatus::Other:
        return;
    }
}

// The print toggle: one flag of the session, shared by both wheel games.

void TicketActions::flipPrint()
{
    // A reference, so the change lands in the session and not in a local copy.
    bool &enabled = context_.session().printEnabled;
    enabled = !enabled;
    showPrintLook();
}

void TicketActions::showPrintLook()
{
    // Look 2 shows printing as on, look 1 as off.
    controls_.printToggle.setLook(context_.session().printEnabled ? 2 : 1);
}

}  // namespace terminal::wheel_info
