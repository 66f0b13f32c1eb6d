/*
 * Draws texts into boxes of different sizes and judges the outcome by the pixels. A text is shrunk
 * first, then wrapped, and cut off last; showsWhole() has to foretell whether it fits, and the
 * count of inked lines and the search for stray ink confirm what paint() did.
 */
#include "platform/display/fitted_text.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace terminal::display {
namespace {

// Bands of rows that hold ink: the lines a text was drawn on.
int inkedLines(const QImage &image)
{
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qAlpha(image.pixel(x, y)) > 0;
        // Counts the step from a blank row to an inked one, so two lines count apart when an empty
        // row lies between them.
        if (ink && !inLine)
            ++lines;
        inLine = ink;
    }
    return lines;
}

// Whether anything was drawn outside the box.
bool inkOutside(const QImage &image, const QRect &box)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!box.contains(x, y) && qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

struct FitCase {
    const char *what;
    const char *text;
    QSize box;
    bool whole;
    // Lines expected after fitting: the same sentence takes two in a 250 by 56 box, three in 150
    // by 80, and one, cut off, in 250 by 20.
    int lines;
};

class FittedTextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedTextFit, ShrinksThenWrapsBeforeCuttingOff)
{
    const FitCase c = GetParam();
    FittedText text;
    text.setStyle(TextStyle{.pixelSize = 20, .color = Qt::black});
    text.setText(QString::fromLatin1(c.text));
    EXPECT_EQ(text.showsWhole(QSizeF(c.box)), c.whole);

    // Drawn into the middle of a larger picture, so ink past the box shows.
    QImage image(c.box + QSize(80, 80), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRect box(QPoint(40, 40), c.box);
    {
        // The block ends the painter before the pixels are read back.
        QPainter painter(&image);
        text.paint(&painter, QRectF(box));
    }
    EXPECT_EQ(inkedLines(image), c.lines);
    EXPECT_FALSE(inkOutside(image, box));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FittedTextFit,
    ::testing::Values(
        FitCase{"fits", "Place your bets", {400, 30}, true, 1},
        FitCase{"a little smaller", "Place your bets now", {150, 30}, true, 1},
        FitCase{"two lines", "Game Over Press Prev Bet Button Or Make bet.", {250, 56}, true, 2},
        FitCase{"three lines", "Game Over Press Prev Bet Button Or Make bet.", {150, 80}, true, 3},
        FitCase{"no room for a second line", "Game Over Press Prev Bet Button Or Make bet.", {250, 20}, false, 1},
        FitCase{"one word too long", "Supercalifragilisticexpialidocious", {100, 80}, false, 1}),
    [](const auto &info) {
        // GoogleTest allows no spaces in a case's name.
        std::string name = info.param.what;
        for (char &ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

}  // namespace
}  // namespace terminal::display
