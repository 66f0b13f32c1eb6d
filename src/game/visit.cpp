/*
 * Decides whether a visit still lasts by walking from its token out through the enclosing ones to
 * the screen.
 */
#include "game/visit.h"

#include "shell/screen.h"

namespace terminal::game {

Visit::Visit(shell::Screen &screen) : token_(std::make_shared<Token>(Token{&screen, nullptr, false}))
{
}

Visit Visit::inner() const
{
    // The shared outer token stays alive as long as the inner one.
    return Visit(std::make_shared<Token>(Token{token_->screen, token_, false}));
}

void Visit::end()
{
    token_->ended = true;
}

bool Visit::lasts(const Token &token)
{
    if (token.ended)
        return false;
    if (token.outer)
        return lasts(*token.outer);
    // The QPointer turns null when the screen is destroyed.
    return token.screen && token.screen->isCurrent();
}

}  // namespace terminal::game
