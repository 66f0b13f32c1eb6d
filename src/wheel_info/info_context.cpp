#include "wheel_info/info_context.h"

#include "platform/clock.h"
#include "platform/display/element.h"
#include "shell/screen.h"
#include "shell/terminal.h"

namespace terminal::wheel_info {

namespace {

template <class F>
F orNothing(F f)
{
    return f ? std::move(f) : F([](auto &&...) {});
}

}  // namespace

InfoContext::InfoContext(shell::Screen &screen, shell::Terminal &terminal, const InfoGame &game, WheelInfoHooks hooks)
    : screen_(screen), terminal_(terminal), game_(game), hooks_(std::move(hooks))
{
}

net::ApiHandlers InfoContext::whileCurrent(net::ApiHandlers handlers) const
{
    return {.reply = screen_.whileCurrent(orNothing(std::move(handlers.reply))),
            .unreadable = screen_.whileCurrent(orNothing(std::move(handlers.unreadable))),
            .failed = screen_.whileCurrent(orNothing(std::move(handlers.failed)))};
}

std::function<void()> InfoContext::whileCurrent(std::function<void()> f) const
{
    return screen_.whileCurrent(orNothing(std::move(f)));
}

void InfoContext::send(net::Verb verb, net::Form form, net::ApiHandlers handlers) const
{
    terminal_.api().send(verb, std::move(form), game_.gameId, whileCurrent(std::move(handlers)));
}

bool InfoContext::sendMoney(net::Verb verb, net::Form form, net::ApiHandlers handlers) const
{
    QString why;
    if (terminal_.money().send(terminal_.api(), verb, std::move(form), game_.gameId, 0, std::move(handlers), &why))
        return true;
    bothMessages(net::MoneyJournal::notSent(why));
    return false;
}

void InfoContext::play(platform::SoundCue cue) const
{
    terminal_.sound().play(cue);
}

void InfoContext::popupMessage(const QString &text) const
{
    if (popupMessage_)
        popupMessage_->setText(text);
}

void InfoContext::bothMessages(const QString &text) const
{
    mainMessage(text);
    popupMessage(text);
}

QString InfoContext::loginDate() const
{
    const shell::Session &session = terminal_.session();
    return session.currentDay + QLatin1Char('/') + session.currentMonth + QLatin1Char('/') +
           QString::number(session.today.date().year());
}

QDateTime InfoContext::now() const
{
    return terminal_.clock().now();
}

}  // namespace terminal::wheel_info
