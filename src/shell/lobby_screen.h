#pragma once

#include "net/send_guard.h"
#include "shell/screen.h"

#include <QList>
#include <QPointF>

namespace terminal::display {
class Element;
}
namespace terminal::net {
class ApiReply;
}

namespace terminal::shell {

// Screen 2: greeting, balance fresh from the server, one icon per enabled
// game, and the change-password dialog.
class LobbyScreen : public Screen {
    Q_OBJECT

public:
    // Top-left corners of the icon slots, filled in order.
    static const QList<QPointF> kIconSlots;

    explicit LobbyScreen(Terminal &terminal);
    void setUp() override;

private:
    void game_active_selection();
    void game_selection_fn(ScreenId game);
    void balance_check();
    void complete_roulette_balance_check(const net::ApiReply &reply);
    void changePwd_function();
    void change_password();
    void completed_change(const net::ApiReply &reply);
    void onIOErrorEvent_change();
    void cancelpassword_function();
    void setChangeArmed(bool armed);
    void emptyPasswordFields();
    display::Element &dialog(const QString &name) const;

    QList<display::Element *> all_icons_array;
    net::SendGuard changeGuard_{[this](bool armed) { setChangeArmed(armed); }};
};

}  // namespace terminal::shell
