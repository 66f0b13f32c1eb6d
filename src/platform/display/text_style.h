#pragma once

#include <QColor>
#include <QString>

namespace terminal::display {

// How an element's text is drawn (or its input shows what is typed).
struct TextStyle {
    QString family = QStringLiteral("Arial");
    int pixelSize = 18;
    bool bold = false;
    QColor color = Qt::white;
    Qt::Alignment alignment = Qt::AlignCenter;
};

}  // namespace terminal::display
