// The stand-in's Triple bet post: the input is the `test1` JSON text, sent
// as the one form variable over loopback; the first byte decides whether
// the agent's real token and the open draw replace the text's own (bit 0,
// bit 1). A refused post takes no
// points; an accepted one takes exactly its total.

#include "fuzz_support.h"
#include "standin_client.h"

#include "net/form.h"

#include <QJsonDocument>
#include <QJsonObject>

using terminal::fuzz::StandinClient;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    StandinClient &client = StandinClient::instance();
    QByteArray test1 = terminal::fuzz::bytes(data + 1, size - 1);
    QJsonDocument document = QJsonDocument::fromJson(test1);
    if ((data[0] & 3) && document.isObject()) {
        QJsonObject post = document.object();
        if (data[0] & 1)
            post.insert(QStringLiteral("api_token"), client.token(StandinClient::kPlayer));
        if (data[0] & 2) {
            const auto &books = client.standin().books();
            post.insert(QStringLiteral("uniqid"), books.cycle(terminal::standin::Game::Triple).drawAt(books.now()));
        }
        test1 = QJsonDocument(post).toJson(QJsonDocument::Compact);
        document = QJsonDocument(post);
    }
    const auto before = client.balance(StandinClient::kPlayer);
    const terminal::net::Form form{{QStringLiteral("test1"), QString::fromUtf8(test1)}};

    const auto reply = client.post(client.standin().betPort(), "/index", form.encode());
    FUZZ_CHECK(reply.has_value());
    FUZZ_CHECK(terminal::fuzz::wellFormed(*reply, false));
    const auto after = client.balance(StandinClient::kPlayer);
    if (terminal::fuzz::statusFalse(*reply)) {
        FUZZ_CHECK(after == before);
    } else {
        const qint64 total = document.object().value(QStringLiteral("total_bet")).toInteger(-1);
        FUZZ_CHECK(total >= 0 && after == before - terminal::net::Money::points(total));
    }
    return 0;
}
