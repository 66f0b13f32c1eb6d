#pragma once

#include "platform/display/text_style.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace terminal::display {

// A one-line text drawn over a box in its style. Too long a text first
// shrinks a little, then loses its end; the fit is found again only after
// the text, the style or the box changed.
class FittedText {
public:
    // Whether the text changed.
    bool setText(const QString &text);
    const QString &text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }

    void setStyle(const TextStyle &style);
    const TextStyle &style() const { return style_; }

    // The box changed size.
    void refit() { fit_.reset(); }
    void paint(QPainter *painter, const QRectF &box);

private:
    struct Fit {
        QFont font;
        QString shown;
    };
    Fit fit(qreal width) const;

    QString text_;
    TextStyle style_;
    std::optional<Fit> fit_;
};

}  // namespace terminal::display
