#pragma once

#include "platform/display/text_style.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QGraphicsItem;

namespace terminal::display {

class Element;
class LookRenderer;

// An element as code lays it out, and as the layout loader reads it:
//   makeElement({.name = "tripple_select_7", .pos = {x, y}, .size = QSizeF(40, 40),
//                .looks = cellLooks}, renderer, board);
struct ElementPlan {
    enum class Kind { Picture, Input, Password };

    // Every member has its default here, so a plan written with designated
    // initializers names only what differs.
    QString name{};
    QPointF pos{};
    std::optional<QSizeF> size{};  // none: the first look's size in the art
    QStringList looks{};
    int look = 1;
    QString text{};
    TextStyle style{};
    Kind kind = Kind::Picture;
    bool visible = true;
    qreal z = 0;
    qreal rotation = 0;
    qreal scale = 1;
    std::optional<QPointF> origin{};  // none: the box centre
    std::vector<ElementPlan> children{};
};

// Makes the element (children included) under `parent`. A plan that cannot
// be laid out (no name, a twin name, a text without a box, a look out of
// range) is a fault of the build: it aborts, naming `source` and the path.
Element *makeElement(const ElementPlan &plan, LookRenderer &renderer, QGraphicsItem *parent,
                     const QString &source = QStringLiteral("code"));

}  // namespace terminal::display
