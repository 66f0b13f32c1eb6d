/*
 * Runs the lobby page: game icons, the player's name and balance, and the password dialog. setUp
 * fills the page and arms its controls. An icon press goes to the registry, whose reported signal
 * brings back the outcome: a game screen, a message or the login screen. Balance and password
 * requests are answered in handlers wrapped by whileCurrent, and a balance reply changes only the
 * session's figure, which the text on the page follows.
 */
#include "shell/lobby_screen.h"

#include "platform/display/element.h"
#include "net/api_client.h"
#include "net/api_reply.h"
#include "shell/game_registry.h"
#include "shell/screen_switch.h"
#include "shell/session.h"

namespace terminal::shell {

using display::PointerEvent;

namespace {
const QString kDialog = QStringLiteral("changePwd_bg");
}  // namespace

const QList<QPointF> LobbyScreen::kIconSlots = {
    {260, 330}, {470, 330}, {680, 330}, {900, 330}, {1106, 330},
    {260, 585}, {470, 585}, {680, 585}, {900, 585},
};

LobbyScreen::LobbyScreen(const ScreenContext &context, GameRegistry &games)
    : Screen(context, ScreenId::Lobby), context_(context), games_(games)
{
    setRoot(context.buildLayout(QStringLiteral("lobby")));
    // An outcome may be reported after the player has moved on; without the isCurrent() test it
    // would switch screens from under another one. Passing `this` as context ends the connection
    // with the screen.
    connect(&games, &GameRegistry::reported, this, [this](const EntryOutcome &outcome) {
        if (isCurrent())
            showEntryOutcome(outcome);
    });
}

void LobbyScreen::setUp()
{
    const Session &session = context_.session;
    root().at(QStringLiteral("user_name_txt")).setText(session.userName);
    // Shows the figure the session already holds, then follows it, so the reply to askForBalance()
    // needs no text update of its own.
    balanceText_ = std::make_unique<BalanceText>(session.balance, root().at(QStringLiteral("balance_txt")),
                                                 [](net::Money balance) { return balance.toPlainString(); });
    root().at(QStringLiteral("mainmarkup/markup/admin_message_txt")).setText(session.welcomeMessage);
    showEnabledIcons();
    root().at(kDialog).hide();
    context_.sound().stopAll();
    armIcons();
    askForBalance();
    root().at(QStringLiteral("changePwd")).arm(PointerEvent::Tap, [this] { openPasswordDialog(); });
    // Needed on each set-up, since a successful password change leaves the button disarmed.
    setChangeArmed(true);
    dialog(QStringLiteral("passwordClose")).arm(PointerEvent::Tap, [this] { closePasswordDialog(); });
    dialog(QStringLiteral("cancelpassword_btn")).arm(PointerEvent::Tap, [this] { closePasswordDialog(); });
    root().at(QStringLiteral("closeLobby")).arm(PointerEvent::Press, [this] { context_.screens.quit(); });
}

// The enabled games' icons fill the slots in the registry's order.
void LobbyScreen::showEnabledIcons()
{
    const auto &games = games_.entries();
    // Hiding every icon first keeps a game that is no longer enabled from staying visible.
    for (const GameEntry &game : games)
        root().at(game.description.lobbyIcon).hide();
    int slot = 0;
    for (const GameEntry &game : games) {
        // A skipped game uses up no slot: with the second of three games disabled, the third moves
        // to (470, 330). Once the slots are full, further enabled games stay hidden.
        if (!context_.session.isEnabled(game.game) || slot >= kIconSlots.size())
            continue;
        display::Element &icon = root().at(game.description.lobbyIcon);
        icon.show();
        icon.setPos(kIconSlots[slot++]);
    }
}

void LobbyScreen::armIcons()
{
    for (const GameEntry &game : games_.entries()) {
        // The id is captured by value, so the handler holds no reference into the registry's
        // vector, which may move its entries when a game is added.
        const ScreenId id = game.game;
        root().at(game.description.lobbyIcon).arm(PointerEvent::Press, [this, id] { games_.enter(id); });
    }
}

void LobbyScreen::showEntryOutcome(const EntryOutcome &outcome)
{
    switch (outcome.kind) {
    case EntryOutcome::Kind::Ready:
        context_.screens.switchTo(outcome.game);
        return;
    case EntryOutcome::Kind::Refused:
        root().at(QStringLiteral("error_txt")).setText(outcome.message);
        return;
    case EntryOutcome::Kind::SessionOver:
        context_.screens.switchTo(ScreenId::Login);
        return;
    }
}

void LobbyScreen::askForBalance()
{
    context_.api.send(net::Verb::Credit, {}, {},
                         {whileCurrent([this](const net::ApiReply &reply) { onBalanceReply(reply); }), {}, {}});
}

void LobbyScreen::onBalanceReply(const net::ApiReply &reply)
{
    // Without a True status and a readable credit, the balance keeps its last figure and the
    // player sees no message.
    if (reply.status() != net::ReplyStatus::True)
        return;
    if (const auto credit = reply.money(QStringLiteral("credit")))
        context_.session.balance.set(*credit);
}

display::Element &LobbyScreen::dialog(const QString &name) const
{
    return root().at(kDialog + u'/' + name);
}

// Leaves the dialog's message alone, so a result set just before stays readable while the fields
// are cleared.
void LobbyScreen::emptyPasswordFields()
{
    for (const char *field : {"crntpassword", "newpassword", "confirmpassword"})
        dialog(QString::fromLatin1(field)).setText({});
}

void LobbyScreen::setChangeArmed(bool armed)
{
    display::Element &button = dialog(QStringLiteral("changepassword_btn"));
    if (armed)
        button.arm(PointerEvent::Press, [this] { sendPasswordChange(); });
    else
        button.disarm(PointerEvent::Press);
}

void LobbyScreen::openPasswordDialog()
{
    root().at(kDialog).show();
    emptyPasswordFields();
    dialog(QStringLiteral("passwordmessage")).setText({});
}

void LobbyScreen::sendPasswordChange()
{
    const QString current = dialog(QStringLiteral("crntpassword")).text();
    const QString fresh = dialog(QStringLiteral("newpassword")).text();
    const QString confirm = dialog(QStringLiteral("confirmpassword")).text();
    display::Element &message = dialog(QStringLiteral("passwordmessage"));
    // Tested before the comparison, so a missing confirmation is reported as a missing field, not
    // a mismatch. What was typed stays for completion.
    if (current.isEmpty() || fresh.isEmpty() || confirm.isEmpty()) {
        message.setText(QStringLiteral("All fields are required!"));
        return;
    }
    if (fresh != confirm) {
        message.setText(QStringLiteral("Password Not Matching!"));
        emptyPasswordFields();
        return;
    }
    // When the guard refuses, the press is dropped, so repeated presses do not each send a change.
    if (!changeGuard_.begin())
        return;
    net::Form form{{QStringLiteral("new_password"), fresh}, {QStringLiteral("old_password"), current}};
    context_.api.send(net::Verb::ChangePassword, form, {},
                         net::guarded(changeGuard_,
                                      {whileCurrent([this](const net::ApiReply &reply) { onPasswordReply(reply); }),
                                       whileCurrent([this] { onPasswordFailed(); }),
                                       whileCurrent([this] { onPasswordFailed(); })}));
}

void LobbyScreen::onPasswordReply(const net::ApiReply &reply)
{
    display::Element &message = dialog(QStringLiteral("passwordmessage"));
    if (reply.status() == net::ReplyStatus::True) {
        message.setText(QStringLiteral("PassWord Changed Successfully"));
        emptyPasswordFields();
        // A second change needs a new visit to the lobby.
        setChangeArmed(false);
        return;
    }
    // After a refusal the fields keep their text and the button stays armed for another try. A
    // reply without msg clears the message line.
    message.setText(reply.text(QStringLiteral("msg")).value_or(QString()));
}

void LobbyScreen::onPasswordFailed()
{
    dialog(QStringLiteral("passwordmessage")).setText(QStringLiteral("Error!!!!"));
}

void LobbyScreen::closePasswordDialog()
{
    root().at(kDialog).hide();
    // Hiding alone would leave the typed passwords in the fields; the message is cleared at the
    // next opening.
    emptyPasswordFields();
}

}  // namespace terminal::shell
