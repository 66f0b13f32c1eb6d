#pragma once

#include "net/api_client.h"

#include <functional>
#include <memory>

namespace terminal::net {

// Keeps a control's request from going out twice: begin() disarms it, end()
// arms it again. Wrap the request's handlers with guarded() so end() runs as
// soon as the reply or a failure arrives, before the handler itself.
class SendGuard {
public:
    // Told false when the control is disarmed, true when it is armed again.
    using ArmedChanged = std::function<void(bool armed)>;

    explicit SendGuard(ArmedChanged armedChanged = {});
    SendGuard(const SendGuard &) = delete;
    SendGuard &operator=(const SendGuard &) = delete;

    // False, and nothing changes, while a request is already out.
    bool begin();
    // Arms the control again; nothing happens when it is already armed.
    void end();
    bool busy() const;

private:
    friend ApiHandlers guarded(SendGuard &guard, ApiHandlers handlers);

    struct State {
        bool busy = false;
        ArmedChanged armedChanged;
        void setBusy(bool value);
    };
    // Shared with the wrapped handlers, which may outlive the guard: a reply
    // that comes after its screen was left must not touch a destroyed guard.
    std::shared_ptr<State> state_;
};

// Handlers that end the guard first, then run the given handler. Every
// outcome ends it, whether or not a handler was given for it.
ApiHandlers guarded(SendGuard &guard, ApiHandlers handlers);

}  // namespace terminal::net
