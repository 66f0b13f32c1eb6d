/*
 * Joins the popup's pages to the request layer, the sounds, the clock and the game screen's
 * message line. An ordinary request goes from send() through whileCurrent(), which ties its
 * handlers to the screen's current visit, to sendGuarded(), which adds the game id. Money requests
 * take their own path through the journal, and their handlers are passed on unwrapped.
 */
#include "wheel_info/info_context.h"

#include "platform/clock.h"
#include "platform/display/element.h"
#include "net/money_journal.h"
#include "shell/screen.h"
#include "shell/session.h"

namespace terminal::wheel_info {

namespace {

// Calling an empty std::function throws, so a handler left out is replaced by one that takes any
// arguments and does nothing.
template <class F>
F orNothing(F f)
{
    return f ? std::move(f) : F([](auto &&...) {});
}

}  // namespace

InfoContext::InfoContext(shell::Screen &screen, const shell::ScreenContext &context, const InfoGame &game,
                         WheelInfoHooks hooks)
    : screen_(screen), context_(context), game_(game), hooks_(std::move(hooks))
{
}

display::Element *InfoContext::buildLayout(const QString &name, display::Element &parent) const
{
    return context_.buildLayout(name, &parent);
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
    sendGuarded(verb, std::move(form), whileCurrent(std::move(handlers)));
}

void InfoContext::sendGuarded(net::Verb verb, net::Form form, net::ApiHandlers handlers) const
{
    context_.api.send(verb, std::move(form), game_.gameId, std::move(handlers));
}

bool InfoContext::sendMoney(net::Verb verb, net::Form form, net::ApiHandlers handlers) const
{
    QString why;
    if (context_.money.send(context_.api, verb, std::move(form), game_.gameId, 0, std::move(handlers), &why))
        return true;
    bothMessages(net::MoneyJournal::notSent(why));
    return false;
}

void InfoContext::play(platform::SoundCue cue) const
{
    context_.sound().play(cue);
}

void InfoContext::popupMessage(const QString &text) const
{
    // Until setPopupMessageLine() has given a line the text is dropped, and bothMessages() then
    // reaches the main line alone.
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
    const shell::Session &session = context_.session;
    // Day and month are the session's own texts, joined without padding; only the year is taken
    // from a date. "05", "03" and 2024 give "05/03/2024".
    return session.currentDay + QLatin1Char('/') + session.currentMonth + QLatin1Char('/') +
           QString::number(session.today.date().year());
}

QDateTime InfoContext::now() const
{
    return context_.clock().now();
}

}  // namespace terminal::wheel_info
