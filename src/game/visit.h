#pragma once

#include <QPointer>

#include <memory>
#include <utility>

namespace terminal::shell {
class Screen;
}

namespace terminal::game {

// A stretch of a screen's visit: the visit itself, or something opened
// inside it, such as a popup. A handler guarded by it runs only while it
// lasts: its screen is still the current one, and neither it nor a visit
// around it has been ended. So a reply that comes late does nothing.
// Copies share one visit.
class Visit {
public:
    // As long as the screen's own visit.
    explicit Visit(shell::Screen &screen);

    // A new visit inside this one: it ends with this one, or earlier by end().
    Visit inner() const;
    // Ends this visit and every visit inside it.
    void end();
    bool isCurrent() const { return lasts(*token_); }

    // `f`, to run only while this visit lasts.
    template <class F>
    auto guard(F f) const
    {
        return [token = token_, f = std::move(f)](auto &&...args) {
            if (lasts(*token))
                f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    struct Token {
        QPointer<shell::Screen> screen;
        std::shared_ptr<const Token> outer;
        bool ended = false;
    };
    explicit Visit(std::shared_ptr<Token> token) : token_(std::move(token)) {}
    static bool lasts(const Token &token);

    std::shared_ptr<Token> token_;
};

}  // namespace terminal::game
