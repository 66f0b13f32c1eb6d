// The stand-in's API host fed fuzzed form bodies over loopback. First byte:
// the verb (and an unknown one); second: the token (the player's, the
// blocked agent's, none, or garbage). Every request gets a JSON answer with
// a boolean status, and a refused one leaves every balance as it was.

#include "fuzz_support.h"
#include "standin_client.h"

#include <QUrl>

using terminal::fuzz::StandinClient;

namespace {

const char *const kVerbs[] = {
    "login", "credit", "changepassword", "start", "time", "init", "bet", "win", "take",
    "claimall", "cancelbet", "reprint", "gamesummary", "drawtime", "report", "nosuchverb",
};

QByteArray tokenQuery(StandinClient &client, unsigned char selector)
{
    switch (selector % 4) {
    case 0: return "api_token=" + QUrl::toPercentEncoding(client.token(StandinClient::kPlayer));
    case 1: return "api_token=" + QUrl::toPercentEncoding(client.token(StandinClient::kBlocked));
    case 2: return "api_token=";
    default: return "api_token=%00%zz&api_token=x";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    StandinClient &client = StandinClient::instance();
    const QByteArray verb = kVerbs[data[0] % std::size(kVerbs)];
    const QByteArray query = verb == "login" ? QByteArray("0.25") : tokenQuery(client, data[1]);
    const auto player = client.balance(StandinClient::kPlayer);
    const auto blocked = client.balance(StandinClient::kBlocked);

    const auto reply = client.post(client.standin().apiPort(), "/api/" + verb + '?' + query,
                                   terminal::fuzz::bytes(data + 2, size - 2));
    FUZZ_CHECK(reply.has_value());
    FUZZ_CHECK(terminal::fuzz::wellFormed(*reply, verb == "win"));
    if (!terminal::fuzz::statusFalse(*reply))
        return 0;
    FUZZ_CHECK(client.balance(StandinClient::kPlayer) == player);
    FUZZ_CHECK(client.balance(StandinClient::kBlocked) == blocked);
    return 0;
}
