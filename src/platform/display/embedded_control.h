#pragma once

#include "platform/display/text_style.h"

#include <QRectF>

class QGraphicsItem;
class QGraphicsProxyWidget;
class QLineEdit;
class QWidget;

namespace terminal::display {

// A ready-made control (a text input, or any widget) embedded in an element
// and sized to its box. The control is owned by its proxy, a child item of
// the element.
class EmbeddedControl {
public:
    // Replaces any control embedded before.
    QGraphicsProxyWidget *embed(QGraphicsItem *host, QWidget *widget, const QRectF &box);
    QLineEdit *embedInput(QGraphicsItem *host, bool password, const QString &text, const QRectF &box);

    bool isPresent() const { return proxy_; }
    QLineEdit *input() const { return input_; }
    void fitTo(const QRectF &box);
    // An input shows what is typed in the element's text style.
    void applyStyle(const TextStyle &style);

private:
    QLineEdit *input_ = nullptr;
    QGraphicsProxyWidget *proxy_ = nullptr;
};

}  // namespace terminal::display
