#pragma once

#include <QJsonObject>
#include <QString>

class QGraphicsItem;

namespace terminal::display {

class Element;
class LookRenderer;

// Builds the element tree described by a layout file: a bare name means
// ":/assets/layouts/<name>.json", anything else is a path (resource or file).
// The root is named after the file, holds the top-level elements and spans
// the stage (or its parent's box). A layout is part of the build: a missing
// or malformed one aborts, naming the file and the element. A file may name
// look lists ("look_lists": {"history": [...]}) that elements share by
// "look_list": "history" in place of their own "looks". Each description is
// read into an ElementPlan and made by makeElement(), as code does.
Element *buildLayout(const QString &path, LookRenderer &renderer, QGraphicsItem *parent = nullptr);

// Adds one element described as in a layout file (children included) under
// `parent`. `source` names where the description came from in error
// messages. Code that lays out repeated structures is better served by the
// typed makeElement() (element_plan.h).
Element *addElement(const QJsonObject &object, LookRenderer &renderer, QGraphicsItem *parent,
                    const QString &source = QStringLiteral("code"));

}  // namespace terminal::display
