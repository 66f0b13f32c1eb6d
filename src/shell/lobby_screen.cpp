#include "shell/lobby_screen.h"

#include "platform/display/element.h"
#include "net/api_reply.h"
#include "shell/terminal.h"

namespace terminal::shell {

using display::PointerEvent;

namespace {
const QString kDialog = QStringLiteral("changePwd_bg");

struct GameIcon {
    const char *name;
    int Session::*flag;
    ScreenId game;
};

// In the order the icons fill the slots.
const GameIcon kIcons[] = {
    {"Tavrel_Zindo2", &Session::zindo2_active, ScreenId::Fortune},
    {"Tavrel_Mirabo2", &Session::quillet2_active, ScreenId::Joker},
    {"Tavrel_Hollin", &Session::hollin_active, ScreenId::Triple},
};
}  // namespace

const QList<QPointF> LobbyScreen::kIconSlots = {
    {260, 330}, {470, 330}, {680, 330}, {900, 330}, {1106, 330},
    {260, 585}, {470, 585}, {680, 585}, {900, 585},
};

LobbyScreen::LobbyScreen(Terminal &terminal) : Screen(terminal, ScreenId::Lobby)
{
    setRoot(terminal.buildLayout(QStringLiteral("lobby")));
}

void LobbyScreen::setUp()
{
    const Session &session = terminal_.session();
    root().at(QStringLiteral("user_name_txt")).setText(session.user_name);
    root().at(QStringLiteral("balance_txt")).setText(session.game_balance.toPlainString());
    root().at(QStringLiteral("mainmarkup/markup/admin_message_txt")).setText(session.admin_message);
    all_icons_array.clear();
    for (const GameIcon &icon : kIcons)
        root().at(QString::fromLatin1(icon.name)).hide();
    for (const GameIcon &icon : kIcons) {
        if (session.*icon.flag == 0)
            all_icons_array.append(&root().at(QString::fromLatin1(icon.name)));
    }
    game_active_selection();
    root().at(kDialog).hide();
    terminal_.silenceAll();
    for (const GameIcon &icon : kIcons) {
        const ScreenId game = icon.game;
        root().at(QString::fromLatin1(icon.name)).arm(PointerEvent::Press, [this, game] { game_selection_fn(game); });
    }
    balance_check();
    root().at(QStringLiteral("changePwd")).arm(PointerEvent::Tap, [this] { changePwd_function(); });
    setChangeArmed(true);
    dialog(QStringLiteral("passwordClose")).arm(PointerEvent::Tap, [this] { cancelpassword_function(); });
    dialog(QStringLiteral("cancelpassword_btn")).arm(PointerEvent::Tap, [this] { cancelpassword_function(); });
    root().at(QStringLiteral("closeLobby")).arm(PointerEvent::Press, [this] { terminal_.quit(); });
}

void LobbyScreen::game_active_selection()
{
    for (int i = 0; i < all_icons_array.size() && i < kIconSlots.size(); ++i) {
        all_icons_array[i]->show();
        all_icons_array[i]->setPos(kIconSlots[i]);
    }
}

void LobbyScreen::game_selection_fn(ScreenId game)
{
    if (game == ScreenId::Triple)
        terminal_.switchTo(ScreenId::Triple);
    else
        terminal_.enterGame(game);
}

void LobbyScreen::balance_check()
{
    terminal_.api().send(net::Verb::Credit, {}, {},
                         {whileCurrent([this](const net::ApiReply &reply) { complete_roulette_balance_check(reply); }),
                          {}, {}});
}

void LobbyScreen::complete_roulette_balance_check(const net::ApiReply &reply)
{
    if (reply.status() != net::ReplyStatus::True)
        return;
    const auto credit = reply.money(QStringLiteral("credit"));
    if (!credit)
        return;
    terminal_.session().game_balance = *credit;
    root().at(QStringLiteral("balance_txt")).setText(credit->toPlainString());
}

display::Element &LobbyScreen::dialog(const QString &name) const
{
    return root().at(kDialog + u'/' + name);
}

void LobbyScreen::emptyPasswordFields()
{
    for (const char *field : {"crntpassword", "newpassword", "confirmpassword"})
        dialog(QString::fromLatin1(field)).setText({});
}

void LobbyScreen::setChangeArmed(bool armed)
{
    display::Element &button = dialog(QStringLiteral("changepassword_btn"));
    if (armed)
        button.arm(PointerEvent::Press, [this] { change_password(); });
    else
        button.disarm(PointerEvent::Press);
}

void LobbyScreen::changePwd_function()
{
    root().at(kDialog).show();
    emptyPasswordFields();
    dialog(QStringLiteral("passwordmessage")).setText({});
}

void LobbyScreen::change_password()
{
    const QString current = dialog(QStringLiteral("crntpassword")).text();
    const QString fresh = dialog(QStringLiteral("newpassword")).text();
    const QString confirm = dialog(QStringLiteral("confirmpassword")).text();
    display::Element &message = dialog(QStringLiteral("passwordmessage"));
    if (current.isEmpty() || fresh.isEmpty() || confirm.isEmpty()) {
        message.setText(QStringLiteral("All fields are required!"));
        return;
    }
    if (fresh != confirm) {
        message.setText(QStringLiteral("Password Not Matching!"));
        emptyPasswordFields();
        return;
    }
    if (!changeGuard_.begin())
        return;
    net::Form form{{QStringLiteral("new_password"), fresh}, {QStringLiteral("old_password"), current}};
    terminal_.api().send(net::Verb::ChangePassword, form, {},
                         net::guarded(changeGuard_,
                                      {whileCurrent([this](const net::ApiReply &reply) { completed_change(reply); }),
                                       whileCurrent([this] { onIOErrorEvent_change(); }),
                                       whileCurrent([this] { onIOErrorEvent_change(); })}));
}

void LobbyScreen::completed_change(const net::ApiReply &reply)
{
    display::Element &message = dialog(QStringLiteral("passwordmessage"));
    if (reply.status() == net::ReplyStatus::True) {
        message.setText(QStringLiteral("PassWord Changed Successfully"));
        emptyPasswordFields();
        // A second change needs a new visit to the lobby.
        setChangeArmed(false);
        return;
    }
    message.setText(reply.text(QStringLiteral("msg")).value_or(QString()));
}

void LobbyScreen::onIOErrorEvent_change()
{
    dialog(QStringLiteral("passwordmessage")).setText(QStringLiteral("Error!!!!"));
}

void LobbyScreen::cancelpassword_function()
{
    root().at(kDialog).hide();
    emptyPasswordFields();
}

}  // namespace terminal::shell
