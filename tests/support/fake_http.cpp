/*
 * Holds every POST in memory instead of sending it, so the test decides when and how each one
 * ends. post() stores the request with its decoded form and its handler. reply() and fail() later
 * find it by index, mark it answered and run the handler inside the call. Nothing removes a
 * request, so an index keeps its meaning for the life of the object.
 */
#include "fake_http.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace terminal::testing {

namespace {

// Splits at '&' and at the first '=' before any decoding, so escaped separators stay inside their
// part: "a=1%262&b" gives ("a", "1&2") and ("b", null string).
QList<QPair<QString, QString>> decodeForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> form;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        auto decode = [](QByteArray part) {
            // Must come before percent decoding: in the other order "%2B" would first become a
            // plus and then a space.
            part.replace('+', ' ');
            return QUrl::fromPercentEncoding(part);
        };
        form.append({decode(pair.left(eq < 0 ? pair.size() : eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1))});
    }
    return form;
}

}  // namespace

// The text after the last slash, so "/api/login" gives "login". Without a slash lastIndexOf() is
// -1 and the whole path is returned.
QString FakeHttp::Request::verb() const
{
    const QString path = url.path();
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The first match wins when a name repeats. An absent name and an empty value both read as empty;
// has() tells them apart.
QString FakeHttp::Request::value(const QString &name) const
{
    for (const auto &[key, value] : form)
        if (key == name)
            return value;
    return {};
}

bool FakeHttp::Request::has(const QString &name) const
{
    for (const auto &item : form)
        if (item.first == name)
            return true;
    return false;
}

void FakeHttp::post(const QUrl &url, const QByteArray &formBody, Handler handler)
{
    // Appending to a deque leaves references to its elements valid, so a handler may post again
    // while reply() or fail() still holds its request.
    requests_.push_back({url, formBody, decodeForm(formBody), std::move(handler)});
}

int FakeHttp::pending() const
{
    int n = 0;
    for (const Request &r : requests_)
        n += r.answered ? 0 : 1;
    return n;
}

FakeHttp::Request &FakeHttp::lastOf(const QString &verb)
{
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->verb() == verb)
            return *it;
    ADD_FAILURE() << "no request of verb " << verb.toStdString();
    // Gives the caller something to refer to after the failure. It is not in requests_, so
    // indexOf() returns -1 for it and replyLastOf() and failLastOf() then do nothing.
    static Request none;
    return none;
}

int FakeHttp::countOf(const QString &verb) const
{
    int n = 0;
    for (const Request &r : requests_)
        n += r.verb() == verb ? 1 : 0;
    return n;
}

// Compares addresses, not contents, because two posts may be identical.
int FakeHttp::indexOf(const Request &request) const
{
    for (int i = 0; i < count(); ++i)
        if (&requests_[i] == &request)
            return i;
    return -1;
}

void FakeHttp::reply(int index, const QByteArray &body)
{
    Request &request = requests_.at(index);
    if (request.answered) {
        ADD_FAILURE() << "request answered twice: " << request.url.toString().toStdString();
        return;
    }
    // Set before the handler runs, so code called from it already sees the request as answered and
    // pending() no longer counts it.
    request.answered = true;
    if (request.handler)
        request.handler({platform::HttpOutcome::Completed, body, {}});
}

void FakeHttp::replyLastOf(const QString &verb, const QByteArray &body)
{
    const int index = indexOf(lastOf(verb));
    if (index >= 0)
        reply(index, body);
}

void FakeHttp::fail(int index, platform::HttpOutcome kind)
{
    Request &request = requests_.at(index);
    if (request.answered) {
        ADD_FAILURE() << "request answered twice: " << request.url.toString().toStdString();
        return;
    }
    request.answered = true;
    if (request.handler)
        request.handler({kind, {}, QStringLiteral("failed by test")});
}

void FakeHttp::failLastOf(const QString &verb)
{
    const int index = indexOf(lastOf(verb));
    if (index >= 0)
        fail(index);
}

}  // namespace terminal::testing
