/*
 * Carries the login from set-up to the lobby. setUp() resets the shared Session, arms the controls
 * and fills in a remembered user; sendLogin() posts the form. onLoginReply() then stores the reply
 * in the Session and switches screens, shows the version notice, or shows the server's message.
 * Handlers that run later are wrapped in whileCurrent(), so a screen already left does not react
 * to them. submitGuard_ holds setSubmitArmed() as its way to switch the submit button.
 */
#include "shell/login_screen.h"

#include "platform/display/element.h"
#include "net/api_client.h"
#include "net/api_reply.h"
#include "shell/date_text.h"
#include "shell/remembered_login.h"
#include "shell/game_registry.h"
#include "shell/game_states.h"
#include "shell/screen_switch.h"
#include "shell/session.h"

namespace terminal::shell {

using display::PointerEvent;
using namespace Qt::StringLiterals;

namespace {
constexpr int kLoginMusicLoops = 999;
constexpr int kVersionCloseMs = 1000;
const QString kNetworkError = QStringLiteral("Network Error!!!");

// A login flag: 0 enables the game, in any numeric spelling ("0", 0.0);
// anything else, or nothing, disables it.
bool isEnabledByFlag(const net::ApiReply &reply, const QString &key)
{
    return reply.number(key) == 0.0;
}

// The members every later request carries or starts from; without them a
// login is as unusable as no reply.
bool carriesSession(const net::ApiReply &reply)
{
    const std::optional<QString> token = reply.text(QStringLiteral("api_token"));
    // For uid and credit presence is enough: a uid of 0 or a credit of 0 passes, while an empty
    // token does not.
    return token && !token->isEmpty() && reply.integer(QStringLiteral("uid"))
        && reply.money(QStringLiteral("credit"));
}
}  // namespace

LoginScreen::LoginScreen(const ScreenContext &context, const Settings &settings, const GameRegistry &games)
    : Screen(context, ScreenId::Login), context_(context), settings_(settings), games_(games)
{
    // Has to happen in the constructor: Terminal::switchTo() hands root() to the stage before it
    // calls setUp().
    setRoot(context.buildLayout(QStringLiteral("login")));
}

bool LoginScreen::isExpectedVersion(const net::ApiReply &reply)
{
    // Read as a raw JSON value because its type decides: the number 1 passes but the text "1" does
    // not, and null or a boolean gives false.
    const QJsonValue version = reply.value(QStringLiteral("version"));
    if (version.isString())
        return version.toString() == u"1.0";
    return version.isDouble() && version.toDouble() == 1.0;
}

void LoginScreen::setUp()
{
    Session &session = context_.session;
    session.printEnabled = true;
    session.today = context_.clock().now();
    setCurrentDate(session);
    fillRememberedLogin();
    session.reset(settings_);
    root().at(QStringLiteral("version_available")).hide();
    root().at(QStringLiteral("agree_notes")).hide();
    root().at(QStringLiteral("agree_btn")).hide();
    context_.sound().play(platform::SoundCue::LoginMusic, kLoginMusicLoops);
    armControls();
    // sendLogin() puts this id into the form. The submit button is armed already, but no tap is
    // handled before setUp() returns.
    session.storeId = DeviceStoreId::loadOrCreate(*context_.ports.records, context_.clock(),
                                                   *context_.ports.random);
    // The timer belongs to the Screen base, which stops it in retire(); this is a borrowed
    // pointer. It is prepared here and started by openDownload().
    versionTimer_ = &makeTimer();
    versionTimer_->onComplete(whileCurrent([this] { context_.screens.quit(); }));
    // Armed while the notice is still hidden; onLoginReply() shows it when the version does not
    // match.
    root().at(QStringLiteral("version_available")).arm(PointerEvent::Tap, [this] { openDownload(); });
    context_.states.resetAll();
    root().at(QStringLiteral("closeLogin")).arm(PointerEvent::Press, [this] { context_.screens.quit(); });
    lockDown();
    showRefusedSettings();
}

// Returns true when the settings were refused, so sendLogin() can use the call as its gate as well
// as its message. Without a refusal the message line is left as it was.
bool LoginScreen::showRefusedSettings()
{
    const QString &refusal = settings_.refusal;
    if (!refusal.isEmpty())
        root().at(QStringLiteral("error_txt")).setText(refusal);
    return !refusal.isEmpty();
}

void LoginScreen::armControls()
{
    root().at(QStringLiteral("play_now_btn")).arm(PointerEvent::Press, [this] { showAgreement(); });
    root().at(QStringLiteral("agree_btn")).arm(PointerEvent::Press, [this] { agree(); });
    root().at(QStringLiteral("remember_btn")).arm(PointerEvent::Tap, [this] { toggleRemember(); });
    setSubmitArmed(true);
}

// Besides being the callback of submitGuard_, this is called directly by armControls() to open the
// form and by onLoginReply() to close it after a version mismatch.
void LoginScreen::setSubmitArmed(bool armed)
{
    display::Element &submit = root().at(QStringLiteral("submit_btn"));
    if (armed)
        submit.arm(PointerEvent::Tap, [this] { sendLogin(); });
    else
        submit.disarm(PointerEvent::Tap);
}

void LoginScreen::lockDown()
{
    // security() and fit_screen(): the stage view swallows keys and context
    // menus and fills the screen; the device is kept awake.
    context_.ports.device->keepAwake();
}

void LoginScreen::showAgreement()
{
    context_.sound().play(platform::SoundCue::LoginClick);
    root().at(QStringLiteral("play_now_btn")).hide();
    root().at(QStringLiteral("agree_btn")).show();
    root().at(QStringLiteral("agree_notes")).show();
}

// Second step of the opening: takes away what showAgreement() put up, and login_baground with it.
void LoginScreen::agree()
{
    context_.sound().play(platform::SoundCue::LoginClick);
    root().at(QStringLiteral("agree_btn")).hide();
    root().at(QStringLiteral("agree_notes")).hide();
    root().at(QStringLiteral("login_baground")).hide();
}

void LoginScreen::toggleRemember()
{
    display::Element &toggle = root().at(QStringLiteral("remember_btn"));
    // The look is the sole record of the choice: 2 means remember, and sendLogin() reads it back.
    // A look other than 2 turns into 2.
    toggle.setLook(toggle.look() == 2 ? 1 : 2);
}

// Posts the typed login, then updates the remembered one and the form. The refusal is tested
// before submitGuard_.begin(), so the guard is not begun for a login that will not be sent.
void LoginScreen::sendLogin()
{
    // No address of a refused settings file is used, nor the build's in its place.
    if (showRefusedSettings() || !submitGuard_.begin())
        return;
    display::Element &message = root().at(QStringLiteral("error_txt"));
    display::Element &userName = root().at(QStringLiteral("username_txt"));
    display::Element &password = root().at(QStringLiteral("password_txt"));
    message.setText({});
    // Copied out first, because the password field is emptied below while both texts are still
    // needed for the form and the remembered login.
    const QString name = userName.text();
    const QString secret = password.text();
    net::Form form{{QStringLiteral("username"), name},
                   {QStringLiteral("password"), secret},
                   {QStringLiteral("store_id"), context_.session.storeId}};
    // Two of the three outcomes end in onLoginFailed(); just the first brings a reply to examine.
    context_.api.send(net::Verb::Login, form, {},
                         net::guarded(submitGuard_,
                                      {whileCurrent([this](const net::ApiReply &reply) { onLoginReply(reply); }),
                                       whileCurrent([this] { onLoginFailed(); }),
                                       whileCurrent([this] { onLoginFailed(); })}));
    // The choice is stored on sending, before the server has answered, and unticking it clears
    // what an earlier login left.
    RememberedLogin remembered(*context_.ports.records, *context_.ports.secrets);
    if (root().at(QStringLiteral("remember_btn")).look() == 2)
        remembered.save(name, secret);
    else
        remembered.clear();
    context_.sound().play(platform::SoundCue::LoginClick);
    message.setText(QStringLiteral("Loading ... "));
    // The typed name is kept, since the reply's own `name` goes to agentName; receipts print this
    // one as the agent.
    context_.session.userName = name;
    password.setText({});
    // The field is empty again at this point, so without this flag a late answer from the
    // credential store would put the remembered password back.
    loginSent_ = true;
}

// Sorts the reply: status True with the right version logs in, True with another version leads to
// the notice, and a different status shows the server's message.
void LoginScreen::onLoginReply(const net::ApiReply &reply)
{
    const bool accepted = reply.status() == net::ReplyStatus::True;
    if (accepted && isExpectedVersion(reply)) {
        // Checked before storeLogin(), whose fallbacks would otherwise turn a missing uid into 0
        // and a missing token into an empty one.
        if (!carriesSession(reply))
            return onLoginFailed();
        // The session must be filled before the switch, because switchTo() runs the lobby's
        // setUp() before it returns.
        storeLogin(reply);
        context_.screens.switchTo(ScreenId::Lobby);
    } else if (accepted) {
        // From here only the notice or closing remains.
        setSubmitArmed(false);
        root().at(QStringLiteral("version_available")).show();
    } else {
        // A reply without a message empties the line, which also removes "Loading ... ".
        root().at(QStringLiteral("error_txt")).setText(reply.text(QStringLiteral("message")).value_or(QString()));
    }
}

// Token, uid and credit are known to be present here. The other texts may be missing and then
// become empty, replacing start values such as "aaa".
void LoginScreen::storeLogin(const net::ApiReply &reply)
{
    Session &session = context_.session;
    session.uid = reply.integer(QStringLiteral("uid")).value_or(0);
    session.balance.set(reply.money(QStringLiteral("credit")).value_or(net::Money()));
    session.apiToken = reply.text(QStringLiteral("api_token")).value_or(QString());
    session.agentName = reply.text(QStringLiteral("name")).value_or(QString());
    session.stockId = reply.text(QStringLiteral("stocke")).value_or(QString());
    session.welcomeMessage = reply.text(QStringLiteral("welcome_message")).value_or(QString());
    // Walks the registry rather than the reply, so a game whose flag is missing is switched off
    // explicitly and does not stay enabled from an earlier login.
    for (const GameEntry &game : games_.entries())
        session.setEnabled(game.game, isEnabledByFlag(reply, game.description.loginFlag));
}

// Shared end of the two failure outcomes and of an accepted reply that lacks token, uid or credit.
void LoginScreen::onLoginFailed()
{
    root().at(QStringLiteral("error_txt")).setText(kNetworkError);
}

// Each tap opens the browser, but the countdown to quitting starts once: taps at 0 and 600 ms
// still end the application at about 1000 ms.
void LoginScreen::openDownload()
{
    context_.ports.device->openInBrowser(context_.api.siteAddress("/downloads/tavrel.apk"_L1));
    // A second press must not put the end off.
    if (!versionTimer_->isRunning())
        versionTimer_->start(kVersionCloseMs, 1);
}

// The user name and the toggle are set at once, the password when the store answers. With nothing
// remembered the text fields are left alone.
void LoginScreen::fillRememberedLogin()
{
    RememberedLogin remembered(*context_.ports.records, *context_.ports.secrets);
    display::Element &toggle = root().at(QStringLiteral("remember_btn"));
    if (!remembered.isRemembered()) {
        toggle.setLook(1);
        return;
    }
    root().at(QStringLiteral("username_txt")).setText(remembered.userName());
    toggle.setLook(2);
    // The store answers later; a password typed or sent meanwhile wins.
    remembered.readPassword(whileCurrent([this](std::optional<QString> password) {
        display::Element &field = root().at(QStringLiteral("password_txt"));
        if (password && !loginSent_ && field.text().isEmpty())
            field.setText(*password);
    }));
}

}  // namespace terminal::shell
