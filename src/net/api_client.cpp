#include "net/api_client.h"

#include "net/endpoint_index.h"
#include "net/plain_decimal.h"
#include "platform/http_client.h"
#include "platform/random_source.h"

namespace terminal::net {

namespace {

using namespace Qt::StringLiterals;

// A fresh number in [0, 1) in plain decimal with a point, so every such
// address differs and no cache on the way can answer it.
QByteArray randomPart(platform::RandomSource &random)
{
    double r = random.unit();
    if (!(r > 0.0 && r < 1.0))  // also turns -0.0 into 0
        r = 0.0;
    QString text = plainDecimal(r);
    if (!text.contains(u'.'))
        text += ".0"_L1;
    return text.toLatin1();
}

// The token goes back exactly as issued: anything that would change how the
// query reads ('&', '=', '+', '%', '#', spaces, non-ASCII) is percent-encoded.
QByteArray encodedToken(const SessionValues &session)
{
    return QUrl::toPercentEncoding(session.apiToken);
}

QByteArray query(const Endpoint &endpoint, const SessionValues &session, platform::RandomSource &random)
{
    switch (endpoint.query) {
    case QueryForm::Random:
        return randomPart(random);
    case QueryForm::TokenAndCookie:
        return "api_token=" + encodedToken(session) + "&cookie=" + randomPart(random);
    case QueryForm::Token:
        return "api_token=" + encodedToken(session);
    }
    return {};
}

// The common variables first, from the session; a caller's own copy of one
// is dropped so the server never sees two.
Form withCommonVariables(const Endpoint &endpoint, const SessionValues &session, const QString &gameId,
                         const Form &variables)
{
    Form form;
    QStringList common;
    auto addCommon = [&](const QString &name, const QString &value) {
        form.add(name, value);
        common.append(name);
    };
    if (endpoint.uid)
        addCommon(u"uid"_s, QString::number(session.uid));
    if (endpoint.gameId)
        addCommon(u"game_id"_s, gameId);
    if (endpoint.dev)
        addCommon(u"dev"_s, session.deviceCode);
    for (const auto &[name, value] : variables.items())
        if (!common.contains(name))
            form.add(name, value);
    return form;
}

// The base without query, fragment or trailing slashes, so a path can follow.
QByteArray encodedBase(const QUrl &apiBase)
{
    // StripTrailingSlash keeps the root path's slash, which would double it.
    QByteArray base = apiBase.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toEncoded();
    while (base.endsWith('/'))
        base.chop(1);
    return base;
}

QUrl buildAddress(const QUrl &apiBase, const Endpoint &endpoint, const SessionValues &session,
                 platform::RandomSource &random)
{
    // Built from encoded bytes so Qt keeps the token's escapes as they are.
    return QUrl::fromEncoded(encodedBase(apiBase) + "/api/" + endpoint.name.latin1() + '?' +
                                 query(endpoint, session, random),
                             QUrl::StrictMode);
}

void deliver(const platform::HttpResult &result, const ApiHandlers &handlers)
{
    if (result.outcome != platform::HttpOutcome::Completed) {
        if (handlers.failed)
            handlers.failed();
        return;
    }
    if (const auto reply = ApiReply::parse(result.body)) {
        if (handlers.reply)
            handlers.reply(*reply);
    } else if (handlers.unreadable) {
        handlers.unreadable();
    }
}

}  // namespace

ApiClient::ApiClient(platform::HttpClient &http, platform::RandomSource &random, QUrl apiBase,
                     std::function<SessionValues()> session)
    : http_(http), random_(random), apiBase_(std::move(apiBase)), session_(std::move(session))
{
}

QUrl ApiClient::address(Verb verb) const
{
    return buildAddress(apiBase_, endpointOf(verb), session_ ? session_() : SessionValues{}, random_);
}

QUrl ApiClient::siteAddress(QLatin1StringView path) const
{
    return QUrl::fromEncoded(encodedBase(apiBase_) + path.latin1(), QUrl::StrictMode);
}

void ApiClient::send(Verb verb, Form variables, const QString &gameId, ApiHandlers handlers)
{
    const Endpoint &endpoint = endpointOf(verb);
    const SessionValues session = session_ ? session_() : SessionValues{};
    const QByteArray body = withCommonVariables(endpoint, session, gameId, variables).encode();
    http_.post(buildAddress(apiBase_, endpoint, session, random_), body, [handlers = std::move(handlers)](const platform::HttpResult &result) {
        deliver(result, handlers);
    });
}

}  // namespace terminal::net
