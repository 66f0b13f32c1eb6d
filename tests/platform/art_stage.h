#pragma once

#include "platform/display/element.h"
#include "platform/display/look_renderer.h"
#include "platform/display/stage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace terminal::display {

// A stage at the design size, so that one stage pixel is one image pixel,
// whose looks come from an SVG text written to a file of its own.
struct ArtStage {
    explicit ArtStage(const char *svg) : root(QStringLiteral("screen"))
    {
        QFile file(artPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
        file.close();
        looks.require({artPath()});
        root.setSize({Stage::kWidth, Stage::kHeight});
        stage.setScreenRoot(&root);
    }

    QString artPath() const { return dir.filePath(QStringLiteral("art.svg")); }

    // An element showing `look` in `box` of the screen.
    Element *picture(const QString &look, QRectF box)
    {
        auto *element = new Element(look, &root);
        element->setPos(box.topLeft());
        element->setSize(box.size());
        element->setLooks({look}, &looks);
        return element;
    }

    QTemporaryDir dir;
    LookRenderer looks;
    Stage stage;
    Element root;
};

}  // namespace terminal::display
