#include "platform/display/element.h"
#include "platform/display/look_renderer.h"
#include "platform/display/render.h"
#include "platform/display/stage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace terminal::display {
namespace {

// "cover" is opaque all over, "glass" is see-through, "under" is what lies below.
constexpr char kArt[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect id="cover" width="100" height="100" fill="#0000ff"/>
  <rect id="glass" width="100" height="100" fill="#0000ff" fill-opacity="0.5"/>
  <rect id="under" width="100" height="100" fill="#ff0000"/>
</svg>)svg";

constexpr QSize kUnderPixels{400, 200};
constexpr QPoint kUnderCentre{300, 200};

// A look at (100, 100, 400, 200) and a full-screen cover over it, drawn at
// the design size, so that one stage pixel is one image pixel.
class CoveredPaintTest : public ::testing::Test {
protected:
    CoveredPaintTest() : root(QStringLiteral("screen"))
    {
        QFile file(dir.filePath(QStringLiteral("art.svg")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kArt);
        file.close();
        looks.require({file.fileName()});
        root.setSize({Stage::kWidth, Stage::kHeight});
        stage.setScreenRoot(&root);
        under = picture(QStringLiteral("under"), {100, 100, 400, 200});
        cover = picture(QStringLiteral("cover"), {0, 0, Stage::kWidth, Stage::kHeight});
    }

    Element *picture(const QString &look, QRectF box)
    {
        auto *element = new Element(look, &root);
        element->setPos(box.topLeft());
        element->setSize(box.size());
        element->setLooks({look}, &looks);
        return element;
    }

    QImage draw() { return renderStage(stage); }

    QColor underCentre() { return draw().pixelColor(kUnderCentre); }

    QTemporaryDir dir;
    LookRenderer looks;
    Stage stage;
    Element root;
    Element *under = nullptr;
    Element *cover = nullptr;
};

TEST_F(CoveredPaintTest, LookUnderAnOpaqueCoverIsRenderedOnlyOnceUncovered)
{
    EXPECT_EQ(underCentre(), QColor(Qt::blue));
    EXPECT_FALSE(looks.isRendered(QStringLiteral("under"), kUnderPixels));

    cover->hide();
    EXPECT_EQ(underCentre(), QColor(Qt::red));
    EXPECT_TRUE(looks.isRendered(QStringLiteral("under"), kUnderPixels));
}

// A cover that lets the look show, does not hide all of it, or might let an
// edge of it show: the look is drawn as if nothing covered it.
struct Leak {
    const char *name;
    std::function<void(Element &cover, LookRenderer &looks)> change;
    std::optional<QPoint> showsAt;  // where the look must show, if it shows
};

class CoverLeakTest : public CoveredPaintTest, public ::testing::WithParamInterface<Leak> {};

TEST_P(CoverLeakTest, LookUnderItIsDrawn)
{
    GetParam().change(*cover, looks);
    const QImage frame = draw();
    EXPECT_TRUE(looks.isRendered(QStringLiteral("under"), kUnderPixels));
    if (GetParam().showsAt) {
        EXPECT_GT(frame.pixelColor(*GetParam().showsAt).red(), 100);
    }
}

const Leak kLeaks[] = {
    {"SeeThroughLook", [](Element &c, LookRenderer &looks) { c.setLooks({QStringLiteral("glass")}, &looks); },
     kUnderCentre},
    {"HalfOpacity", [](Element &c, LookRenderer &) { c.setOpacity(0.5); }, kUnderCentre},
    {"EdgeBetweenPixels", [](Element &c, LookRenderer &) { c.setPos(0.5, 0); }, std::nullopt},
    {"Turned", [](Element &c, LookRenderer &) { c.setRotation(1); }, std::nullopt},
    {"SmallerThanTheLook", [](Element &c, LookRenderer &) { c.setSize({450, 768}); }, QPoint(480, 200)},
    {"BelowTheLook", [](Element &c, LookRenderer &) { c.setZValue(-1); }, kUnderCentre},
};

INSTANTIATE_TEST_SUITE_P(Covers, CoverLeakTest, ::testing::ValuesIn(kLeaks),
                         [](const ::testing::TestParamInfo<Leak> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::display
