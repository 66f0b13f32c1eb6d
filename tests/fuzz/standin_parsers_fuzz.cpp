// The stand-in's own readers, called directly (first byte picks one): the
// form decoding, whole numbers, stake lists, the seed file of agents and
// the game ids. Each is checked against what it promises.

#include "fuzz_support.h"

#include "draw_cycle.h"
#include "operator_books.h"
#include "wire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace ts = terminal::standin;

namespace {

void formDecoding(const QByteArray &body)
{
    // What the client encodes, the stand-in reads back unchanged.
    const ts::FormFields form = ts::decodeForm(body);
    // The input may be any bytes, so the first decoding is the baseline and the field lists are
    // compared, not the encoded bytes: a second trip through encode and decode must change
    // nothing.
    const ts::FormFields again = ts::decodeForm(form.encode());
    FUZZ_CHECK(again.items() == form.items());
    for (const auto &[name, value] : form.items())
        FUZZ_CHECK(form.contains(name));
}

void wholeNumbers(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const auto n = ts::wholeNumber(text);
    if (!n)
        return;
    bool ok = false;
    FUZZ_CHECK(text.toLongLong(&ok) == *n && ok);
    // The number must print as the text it came from, which catches an accepted "+5" or " 5", both
    // read as 5 by toLongLong. Leading zeros are exempt: "007" prints as "7" and "-0" as "0".
    FUZZ_CHECK(QString::number(*n) == text || text.startsWith(u'0') || text.startsWith(QStringLiteral("-0")));
}

void stakeLists(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // The remainder keeps the byte's sign where char is signed: byte 200 is -56 there and gives
    // -16. A list accepted for a negative length fails the size check below.
    const int length = bytes[0] % 20;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.mid(1));
    // Anything but an array is passed on as a null value, so the reader also meets input that is
    // no list.
    const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue();
    const auto stakes = ts::stakeList(value, length);
    if (!stakes)
        return;
    FUZZ_CHECK(stakes->size() == length);
    // Compared as doubles, so a stake of 2.5 cut down to 2 would fail.
    for (int i = 0; i < length; ++i)
        FUZZ_CHECK(stakes->at(i) >= 0 && double(stakes->at(i)) == document.array().at(i).toDouble());
}

void agentSeeds(const QByteArray &json)
{
    QString error;
    const QList<ts::AgentSeed> seeds = ts::readAgentSeeds(json, &error);
    if (seeds.isEmpty())
        return;
    QSet<QString> users;
    QSet<qint64> uids;
    for (const ts::AgentSeed &seed : seeds) {
        FUZZ_CHECK(!seed.user.isEmpty() && !seed.password.isEmpty() && seed.uid > 0);
        FUZZ_CHECK(seed.commissionPercent >= 0 && seed.commissionPercent <= 100);
        users.insert(seed.user);
        uids.insert(seed.uid);
    }
    // A set drops repeats, so equal sizes mean that no user name and no uid occurs twice.
    FUZZ_CHECK(users.size() == seeds.size() && uids.size() == seeds.size());
}

void gameIds(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    // Checked one way only: an accepted id must be one of these three.
    if (ts::gameById(text))
        FUZZ_CHECK(text == u"59" || text == u"58" || text == u"420");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest = terminal::fuzz::bytes(data + 1, size - 1);
    // Byte 7 gives 2, the stake lists. The empty input has already returned, as it has no first
    // byte to read.
    switch (data[0] % 5) {
    case 0: formDecoding(rest); break;
    case 1: wholeNumbers(rest); break;
    case 2: stakeLists(rest); break;
    case 3: agentSeeds(rest); break;
    default: gameIds(rest); break;
    }
    return 0;
}
