#pragma once

#include "platform/display/text_style.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace terminal::display {

// A text drawn over a box in its style. Too long a text first shrinks a
// little on its line, then wraps over the lines the box has room for, as
// large as they fit; only a text that fits in neither way loses its end. The
// fit is found again only after the text, the style or the box changed.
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
    // Whether the whole text shows in a box of `size`, none of it cut off.
    bool showsWhole(const QSizeF &size) const { return fit(size).whole; }

private:
    struct Fit {
        QFont font;
        QString shown;
        bool wrapped = false;
        bool whole = true;
    };
    Fit fit(const QSizeF &box) const;
    QFont fontOfSize(int pixelSize) const;
    std::optional<Fit> wrappedFit(const QSizeF &box) const;

    QString text_;
    TextStyle style_;
    std::optional<Fit> fit_;
};

}  // namespace terminal::display
