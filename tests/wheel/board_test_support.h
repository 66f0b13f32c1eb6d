#pragma once

#include "platform/display/element.h"
#include "wheel/wheel_board.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace terminal::wheel::testing {

// The screen as a board sees it: a settable draw clock, a count of decoration stops.
class TestHost : public BoardHost {
public:
    int remaining() const override { return seconds; }
    void stopDecoration() override { ++decorationStops; }
    int seconds = 60;
    int decorationStops = 0;
};

// A named element with `looks` numbered looks (the renderer need not know them).
inline display::Element *addElement(const QString &name, display::Element *parent, int looks,
                                    display::LookRenderer *renderer)
{
    auto *element = new display::Element(name, parent);
    QStringList ids;
    for (int look = 1; look <= looks; ++look)
        ids.append(name + u'_' + QString::number(look));
    element->setLooks(ids, renderer);
    return element;
}

}  // namespace terminal::wheel::testing
