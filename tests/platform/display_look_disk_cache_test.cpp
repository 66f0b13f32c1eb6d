/*
 * Runs a look renderer over real temporary folders and checks when it renders an SVG id and when
 * it takes the pixels from a file. Each run of the terminal is a fresh renderer over the same art
 * and cache folders, so what one run leaves to the next has gone through the disk, and
 * renderCount() tells the two sources apart. The pack tests add a second folder, filled through
 * exportPack() by one run and drawn from by a later one until settle(). The last test drives the
 * cache class alone against its byte limit.
 */
#include "platform/display/look_disk_cache.h"
#include "platform/display/look_renderer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace terminal::display {
namespace {

// "green" fills its box; "half" leaves its right half transparent.
constexpr char kArt[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect id="green" width="100" height="100" fill="#00ff00"/>
  <g id="half"><rect width="100" height="100" fill="none"/><rect width="50" height="100" fill="#ff0000"/></g>
</svg>)svg";

constexpr QSize kBig{128, 128};  // enough pixels to go to disk
constexpr QSize kSmall{32, 32};

class LookDiskCacheTest : public ::testing::Test {
protected:
    LookDiskCacheTest() { writeArt(kArt); }

    // WriteOnly truncates, so a second call replaces the art under the same path. The file is
    // closed on return, which flushes it before a renderer reads it. ASSERT_TRUE leaves just this
    // function, so the caller goes on even if the open fails.
    void writeArt(const QByteArray &svg)
    {
        QFile file(artPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
    }

    QString artPath() const { return art.filePath(QStringLiteral("art.svg")); }

    // A renderer as a new run of the terminal makes it.
    std::unique_ptr<LookRenderer> newRun()
    {
        auto renderer = std::make_unique<LookRenderer>();
        renderer->require({artPath()});
        renderer->setDiskCache(std::make_unique<LookDiskCache>(cache.path()));
        return renderer;
    }

    // Lists the folder anew at each call, as bare names without the path. A folder that has been
    // removed gives an empty list.
    QStringList storedFiles() const { return QDir(cache.path()).entryList({QStringLiteral("*.look")}, QDir::Files); }

    QTemporaryDir art;
    QTemporaryDir cache;
};

TEST_F(LookDiskCacheTest, BigLookRenderedOnceIsReadBackByLaterRuns)
{
    // Both renderers are temporaries that are gone by the end of their statement, so nothing but
    // the files can carry the pixels over to the later run.
    const QImage green = newRun()->pixmap(QStringLiteral("green"), kBig).toImage();
    const QImage half = newRun()->pixmap(QStringLiteral("half"), kBig).toImage();
    ASSERT_EQ(storedFiles().size(), 2);

    auto later = newRun();
    EXPECT_EQ(later->pixmap(QStringLiteral("green"), kBig).toImage(), green);
    EXPECT_EQ(later->pixmap(QStringLiteral("half"), kBig).toImage(), half);
    EXPECT_EQ(later->renderCount(), 0);
    EXPECT_TRUE(later->isOpaque(QStringLiteral("green"), kBig));
    EXPECT_FALSE(later->isOpaque(QStringLiteral("half"), kBig));
    // The red rect covers 50 of 100 units, so columns 0 to 63 of 128; x = 100 lies in the empty
    // half.
    EXPECT_EQ(half.pixelColor(100, 64).alpha(), 0) << "transparency survives the file";
}

TEST_F(LookDiskCacheTest, SmallLooksAreStoredButChangedArtIsRenderedAgain)
{
    newRun()->pixmap(QStringLiteral("green"), kSmall);
    newRun()->pixmap(QStringLiteral("green"), kBig);
    auto again = newRun();
    again->pixmap(QStringLiteral("green"), kSmall);
    EXPECT_EQ(again->renderCount(), 0) << "a small look is stored as well";

    // The looks stored above stay in the folder while the art under the same path changes, so a
    // match on id and size alone would still return green.
    writeArt(QByteArray(kArt).replace("#00ff00", "#0000ff"));
    auto changed = newRun();
    const QImage image = changed->pixmap(QStringLiteral("green"), kBig).toImage();
    EXPECT_EQ(changed->renderCount(), 1);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::blue)) << "a look of the old art is not served";
}

TEST_F(LookDiskCacheTest, DamagedFileIsIgnoredAndReplaced)
{
    using Damage = std::function<void(QFile &)>;
    // Each case spoils a good file in place. ReadWrite does not truncate, so a write replaces
    // bytes from the current position, which is 0 until a seek. The width case passes a length of
    // 4 because its bytes include zeros, which would end a C string. The changed pixel keeps the
    // file's length, so a check of the length alone would miss it.
    const struct {
        const char *what;
        Damage damage;
    } cases[] = {
        {"empty", [](QFile &file) { file.resize(0); }},
        {"cut in the header", [](QFile &file) { file.resize(20); }},
        {"cut in the pixels", [](QFile &file) { file.resize(file.size() / 2); }},
        {"a byte too long", [](QFile &file) { file.seek(file.size()), file.write("x"); }},
        {"not a look file", [](QFile &file) { file.write("GIF89a.."); }},
        {"another width", [](QFile &file) { file.seek(8), file.write("\x40\0\0\0", 4); }},
        {"a changed pixel", [](QFile &file) { file.seek(file.size() - 7), file.write("\x12"); }},
    };
    for (const auto &c : cases) {
        // This removes the folder itself too, so the next run has to create it again. Starting
        // empty also makes the one stored file the file to damage.
        QDir(cache.path()).removeRecursively();
        const QImage expected = newRun()->pixmap(QStringLiteral("green"), kBig).toImage();
        ASSERT_EQ(storedFiles().size(), 1);
        {
            // The inner block closes the file, so the damage is on disk before the next run opens
            // it.
            QFile file(QDir(cache.path()).filePath(storedFiles().first()));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            c.damage(file);
        }
        auto damaged = newRun();
        EXPECT_EQ(damaged->pixmap(QStringLiteral("green"), kBig).toImage(), expected) << c.what;
        EXPECT_EQ(damaged->renderCount(), 1) << c.what;
        // A third run that renders nothing shows that the second one replaced the damaged file
        // rather than just working around it.
        auto next = newRun();
        next->pixmap(QStringLiteral("green"), kBig);
        EXPECT_EQ(next->renderCount(), 0) << c.what << ": the file is written afresh";
    }
}

// The pack a build makes from what one run drew, and the runs that use it.
class LookPackTest : public LookDiskCacheTest {
protected:
    // Draws both ids, exports them, then empties the cache so that a later run can find them in
    // the pack alone. The pack folder is not emptied first.
    void makePack(QSize size)
    {
        auto build = newRun();
        build->pixmap(QStringLiteral("green"), size);
        build->pixmap(QStringLiteral("half"), size);
        LookDiskCache out(pack.path());
        build->exportPack(out);
        QDir(cache.path()).removeRecursively();
    }

    std::unique_ptr<LookRenderer> firstRun()
    {
        auto renderer = newRun();
        renderer->setPack(std::make_unique<LookDiskCache>(pack.path()));
        return renderer;
    }

    QTemporaryDir pack;
};

TEST_F(LookPackTest, FirstRunDrawsPackedLooksWithoutRenderingAndTheirOwnAfterSettling)
{
    makePack(kBig);
    // The cache is empty here, so this is a true render to compare with. It gets stored, hence the
    // second removal: otherwise the run below could read it from the cache instead of the pack.
    const QImage exact = newRun()->pixmap(QStringLiteral("half"), kBig).toImage();
    QDir(cache.path()).removeRecursively();

    auto run = firstRun();
    EXPECT_EQ(run->pixmap(QStringLiteral("half"), kBig).toImage(), exact) << "the packed size itself";
    // This size is not in the pack, and its 3:2 shape differs from the packed square, so the look
    // has to be stretched unevenly to fit.
    const QSize other(96, 64);
    const QImage standIn = run->pixmap(QStringLiteral("half"), other).toImage();
    EXPECT_EQ(standIn.size(), other);
    EXPECT_TRUE(run->isOpaque(QStringLiteral("green"), other));
    EXPECT_FALSE(run->isOpaque(QStringLiteral("half"), other));
    EXPECT_EQ(run->renderCount(), 0);
    EXPECT_TRUE(storedFiles().isEmpty()) << "a stand-in is not stored as the look of its size";

    EXPECT_TRUE(run->settle());
    const QImage own = run->pixmap(QStringLiteral("half"), other).toImage();
    EXPECT_EQ(run->renderCount(), 1) << "the stand-in gives way; the packed exact size stays";
    // The red half ends at column 48 of 96, so x = 20 is red and x = 80 is clear.
    EXPECT_EQ(own.pixelColor(20, 32), QColor(Qt::red));
    EXPECT_EQ(own.pixelColor(80, 32).alpha(), 0);
    EXPECT_FALSE(run->settle()) << "nothing left to draw again";
    run->pixmap(QStringLiteral("green"), QSize(40, 40));
    EXPECT_EQ(run->renderCount(), 2) << "after settling the pack is not read";
}

TEST_F(LookPackTest, PackOfOtherArtOrDamagedIsNotUsed)
{
    makePack(kBig);
    writeArt(QByteArray(kArt).replace("#00ff00", "#0000ff"));
    auto changed = firstRun();
    EXPECT_EQ(changed->pixmap(QStringLiteral("green"), kBig).toImage().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(changed->renderCount(), 1);

    // With the first art back, the new pack matches it again, so the damage is the one reason left
    // to refuse it.
    writeArt(kArt);
    makePack(kBig);
    for (const QString &name : QDir(pack.path()).entryList({QStringLiteral("*.look")}, QDir::Files)) {
        QFile file(QDir(pack.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(file.size() - 7);
        file.write("\x12");
    }
    auto damaged = firstRun();
    damaged->pixmap(QStringLiteral("green"), kSmall);
    EXPECT_EQ(damaged->renderCount(), 1);
    EXPECT_FALSE(damaged->settle());
}

TEST(LookDiskCacheLimitTest, DropsTheLeastRecentlyUsedFilesPastTheLimit)
{
    QTemporaryDir folder;
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    // 64 * 64 * 4 + 32 = 16416 bytes a file. The limit of two and a half files is 41040, so two
    // fit (32832) and a third (49248) does not.
    const qint64 perFile = image.sizeInBytes() + 32;
    LookDiskCache cache(folder.path(), perFile * 2 + perFile / 2);
    // "a" written two hours ago and "b" one hour ago; then "a" is used, so
    // "b" is the least recently used.
    for (const auto &[key, hoursAgo] : {std::pair{"a", 2}, std::pair{"b", 1}}) {
        // The file name for a key is not assumed: the new file is the one absent from the listing
        // taken before the write.
        const QStringList before = QDir(folder.path()).entryList({QStringLiteral("*.look")});
        cache.write(key, image);
        for (const QString &name : QDir(folder.path()).entryList({QStringLiteral("*.look")})) {
            if (before.contains(name))
                continue;
            QFile file(QDir(folder.path()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime);
        }
    }
    // This read is what saves "a". By the times set above it is the oldest, so without the read it
    // would be the one to go when "c" is written.
    ASSERT_FALSE(cache.read("a", image.size()).isNull());
    cache.write("c", image);

    EXPECT_FALSE(cache.read("a", image.size()).isNull());
    EXPECT_TRUE(cache.read("b", image.size()).isNull());
    EXPECT_FALSE(cache.read("c", image.size()).isNull());
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.look")}).size(), 2);
}

}  // namespace
}  // namespace terminal::display
