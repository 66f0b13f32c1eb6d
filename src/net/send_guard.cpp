/*
 * Lets one request at a time through per guard. begin() marks the shared state busy, and the
 * handlers made by guarded() clear it when the outcome arrives; both go through setBusy(), which
 * reports changes to the armed callback.
 */
#include "net/send_guard.h"

namespace terminal::net {

void SendGuard::State::setBusy(bool value)
{
    if (busy == value)
        return;
    // Set before the callback, which may ask busy() and must see the new state.
    busy = value;
    if (armedChanged)
        armedChanged(!busy);
}

SendGuard::SendGuard(ArmedChanged armedChanged)
    : state_(std::make_shared<State>(State{false, std::move(armedChanged)}))
{
}

bool SendGuard::begin()
{
    if (state_->busy)
        return false;
    state_->setBusy(true);
    return true;
}

void SendGuard::end()
{
    state_->setBusy(false);
}

bool SendGuard::busy() const
{
    return state_->busy;
}

ApiHandlers guarded(SendGuard &guard, ApiHandlers handlers)
{
    const std::weak_ptr<SendGuard::State> weak = guard.state_;
    auto endFirst = [weak](auto handler) {
        return [weak, handler = std::move(handler)](const auto &...args) {
            // The guard is gone when its owner was left; the handler still
            // runs and applies its own currency check.
            if (const auto state = weak.lock())
                state->setBusy(false);
            // An empty std::function would throw when called.
            if (handler)
                handler(args...);
        };
    };
    return {endFirst(std::move(handlers.reply)), endFirst(std::move(handlers.unreadable)),
            endFirst(std::move(handlers.failed))};
}

}  // namespace terminal::net
