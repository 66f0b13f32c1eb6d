/*
 * Announces a balance when its value really changes and keeps a text element in step with it
 * unless held.
 */
#include "shell/balance.h"

#include "platform/display/element.h"

namespace terminal::shell {

void Balance::set(net::Money value)
{
    if (value == value_)
        return;
    value_ = value;
    emit changed(value_);
}

BalanceText::BalanceText(const Balance &balance, display::Element &text, Format format)
    : balance_(balance), text_(text), format_(std::move(format))
{
    // The lambda captures this and no receiver object ends the connection, so the destructor has
    // to disconnect it.
    connection_ = QObject::connect(&balance_, &Balance::changed, [this] {
        if (!held_)
            show();
    });
    show();
}

BalanceText::~BalanceText()
{
    QObject::disconnect(connection_);
}

void BalanceText::release()
{
    held_ = false;
    show();
}

void BalanceText::show()
{
    text_.setText(format_(balance_.value()));
}

}  // namespace terminal::shell
