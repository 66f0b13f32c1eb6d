/*
 * Hosts one widget at a time in an element through a proxy item, which owns the widget and takes
 * the element's box as its geometry. A text input is configured first and then goes through the
 * same embedding as other widgets. It is not styled on the way, so applyStyle() has to follow.
 */
#include "platform/display/embedded_control.h"

#include <QFont>
#include <QGraphicsProxyWidget>
#include <QLineEdit>

namespace terminal::display {

QGraphicsProxyWidget *EmbeddedControl::embed(QGraphicsItem *host, QWidget *widget, const QRectF &box)
{
    // Deleting the proxy deletes its widget too, so pointers to the earlier control become
    // invalid.
    delete proxy_;
    input_ = nullptr;
    // The box decides the size, not the control's own size hints.
    widget->setMinimumSize(1, 1);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    proxy_ = new QGraphicsProxyWidget(host);
    proxy_->setWidget(widget);
    proxy_->setGeometry(box);
    return proxy_;
}

QLineEdit *EmbeddedControl::embedInput(QGraphicsItem *host, bool password, const QString &text, const QRectF &box)
{
    auto *edit = new QLineEdit;
    edit->setFrame(false);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    Qt::InputMethodHints hints = Qt::ImhNoPredictiveText;
    if (password)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase;
    edit->setInputMethodHints(hints);
    edit->setText(text);
    embed(host, edit, box);
    // Set after embed(), which clears it.
    input_ = edit;
    return edit;
}

void EmbeddedControl::fitTo(const QRectF &box)
{
    if (proxy_)
        proxy_->setGeometry(box);
}

void EmbeddedControl::applyStyle(const TextStyle &style)
{
    // Widgets other than inputs keep their own appearance.
    if (!input_)
        return;
    QFont font(style.family);
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    input_->setFont(font);
    // Only the horizontal part of the style's alignment is used; the text is centred vertically.
    input_->setAlignment((style.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    input_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                              .arg(style.color.name(QColor::HexArgb)));
}

}  // namespace terminal::display
