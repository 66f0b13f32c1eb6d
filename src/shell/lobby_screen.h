#pragma once

#include "net/send_guard.h"
#include "shell/balance.h"
#include "shell/screen.h"
#include "shell/screen_context.h"

#include <QList>
#include <QPointF>

#include <memory>

namespace terminal::display {
class Element;
}
namespace terminal::net {
class ApiReply;
}

namespace terminal::shell {

struct EntryOutcome;
class GameRegistry;

// Screen 2: greeting, balance fresh from the server, one icon per enabled
// game of the registry, and the change-password dialog. The lobby shows how
// a game's entry came out.
class LobbyScreen : public Screen {
    Q_OBJECT

public:
    // Top-left corners of the icon slots, filled in order.
    static const QList<QPointF> kIconSlots;

    LobbyScreen(const ScreenContext &context, GameRegistry &games);
    void setUp() override;

private:
    void showEnabledIcons();
    void armIcons();
    void showEntryOutcome(const EntryOutcome &outcome);
    void askForBalance();
    void onBalanceReply(const net::ApiReply &reply);
    void openPasswordDialog();
    void sendPasswordChange();
    void onPasswordReply(const net::ApiReply &reply);
    void onPasswordFailed();
    void closePasswordDialog();
    void setChangeArmed(bool armed);
    void emptyPasswordFields();
    display::Element &dialog(const QString &name) const;

    const ScreenContext context_;
    GameRegistry &games_;
    std::unique_ptr<BalanceText> balanceText_;
    net::SendGuard changeGuard_{[this](bool armed) { setChangeArmed(armed); }};
};

}  // namespace terminal::shell
