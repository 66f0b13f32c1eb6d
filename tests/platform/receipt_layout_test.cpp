// The printout as the roll gets it: its width, and its codes read back from
// the picture by zbarimg, the way a counter's scanner reads them.
#include "platform/print/barcode.h"
#include "platform/print/receipt_layout.h"

#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace terminal::platform {
namespace {

using Roll = PrinterSettings::Roll;

platform::Receipt ticket(const QString &code)
{
    Receipt receipt;
    receipt.title = QStringLiteral("FORTUNE TICKET");
    receipt.sections = {{QStringLiteral("Stakes"),
                         {{QStringLiteral("Number 7"), QStringLiteral("100.00")},
                          {QStringLiteral("Total"), QStringLiteral("100.00"), true}}}};
    receipt.code = code;
    return receipt;
}

// What zbarimg decodes on the picture, one "KIND:data" a line.
QStringList decoded(const QImage &image)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("receipt.png"));
    if (!image.save(path))
        return {QStringLiteral("not saved")};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), path});
    zbar.waitForFinished(20000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

struct CodeCase {
    const char *code;
    Roll roll;
    int width;
};

class ReceiptCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ReceiptCodes, BothCodesReadBackAsTheTicketId)
{
    const CodeCase c = GetParam();
    const QImage image = ReceiptLayout(ticket(QString::fromLatin1(c.code)), c.roll).image();
    EXPECT_EQ(image.width(), c.width);
    const QStringList codes = decoded(image);
    const QString code = QString::fromLatin1(c.code);
    EXPECT_TRUE(codes.contains(QStringLiteral("CODE-128:") + code)) << codes.join(u' ').toStdString();
    EXPECT_TRUE(codes.contains(QStringLiteral("QR-Code:") + code)) << codes.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ids, ReceiptCodes,
    ::testing::Values(CodeCase{"6180731", Roll::Mm80, 640}, CodeCase{"6180731", Roll::Mm58, 464},
                      CodeCase{"9007199254740993", Roll::Mm58, 464}, CodeCase{"T-9", Roll::Mm80, 640},
                      CodeCase{"ABCDEFGHIJKLMNOP-1234567890", Roll::Mm58, 464}),
    [](const auto &info) {
        return QString::fromLatin1(info.param.code).remove(u'-').toStdString()
               + (info.param.roll == Roll::Mm80 ? "_80mm" : "_58mm");
    });

TEST(ReceiptLayout, AReceiptWithoutACodeCarriesNoBarcode)
{
    const QImage image = ReceiptLayout(ticket(QString()), Roll::Mm80).image();
    EXPECT_TRUE(decoded(image).isEmpty());
    // Codes take room: the ticket with one is longer.
    EXPECT_GT(ReceiptLayout(ticket(QStringLiteral("6180731")), Roll::Mm80).sizeDots().height(),
              image.height() + 150);
}

TEST(ReceiptLayout, BarsFallOnWholeModules)
{
    // Laid out at whole dots a module, every bar edge lies on a printer dot.
    const Barcode bars = Barcode::encode(Barcode::Kind::Code128, QStringLiteral("6180731"));
    ASSERT_FALSE(bars.isEmpty());
    for (const QRectF &m : bars.modules) {
        EXPECT_DOUBLE_EQ(m.x(), std::round(m.x()));
        EXPECT_DOUBLE_EQ(m.width(), std::round(m.width()));
    }
    EXPECT_TRUE(Barcode::encode(Barcode::Kind::Code128, QString()).isEmpty());
}

}  // namespace
}  // namespace terminal::platform
