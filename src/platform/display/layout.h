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
// or malformed one aborts, naming the file and the element.
Element *buildLayout(const QString &path, LookRenderer &renderer, QGraphicsItem *parent = nullptr);

// Adds one element described as in a layout file (children included) under
// `parent`, for code that lays out repeated structures. `source` names where
// the description came from in error messages.
Element *addElement(const QJsonObject &object, LookRenderer &renderer, QGraphicsItem *parent,
                    const QString &source = QStringLiteral("code"));

}  // namespace terminal::display
