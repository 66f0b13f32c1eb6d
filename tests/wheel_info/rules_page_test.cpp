#include <QFile>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The texts of each rules page of the information popup, by its look's id.
QHash<QString, QString> rulesPages()
{
    QFile art(QStringLiteral(":/assets/art/wheel_info.svg"));
    QHash<QString, QString> pages;
    if (!art.open(QIODevice::ReadOnly))
        return pages;
    QXmlStreamReader svg(&art);
    QString page;
    int depth = 0;  // open elements of the page being read, its own <g> among them
    while (!svg.atEnd()) {
        const QXmlStreamReader::TokenType token = svg.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString id = svg.attributes().value(QStringLiteral("id")).toString();
            if (page.isEmpty() && svg.name() == u"g" && id.startsWith(u"wi_rules_")) {
                page = id;
            } else if (!page.isEmpty() && svg.name() == u"text") {
                pages[page] += svg.readElementText(QXmlStreamReader::IncludeChildElements) + u' ';
                continue;
            }
            if (!page.isEmpty())
                ++depth;
        } else if (token == QXmlStreamReader::EndElement && !page.isEmpty() && --depth == 0) {
            page.clear();
        }
    }
    return pages;
}

// Game History lists the unclaimed wins, Show All every ticket: every rules
// page that speaks of it says so, none that wins are merely listed first.
TEST(RulesPages, SayWhatGameHistoryShows)
{
    const QHash<QString, QString> pages = rulesPages();
    ASSERT_EQ(pages.size(), 3) << QStringList(pages.keys()).join(u' ').toStdString();
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        SCOPED_TRACE(page.key().toStdString());
        const QString &text = page.value();
        EXPECT_TRUE(text.contains(QStringLiteral("unclaimed wins"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Show All"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("every ticket"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("listed first"))) << text.toStdString();
    }
}

}  // namespace
