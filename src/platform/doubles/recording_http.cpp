/*
 * post() stores each request and queues its index; handlers run later, through answer(), which the
 * reply, fail and deliver calls all reach. Requests are never removed, so an index stays valid,
 * and the deque keeps references to them valid while handlers post more.
 */
#include "platform/doubles/recording_http.h"

#include <utility>

namespace terminal::platform {

Q_LOGGING_CATEGORY(doubleMisuse, "terminal.doubles.misuse")

QString RecordingHttp::Request::verb() const
{
    const QString path = url.path();
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString RecordingHttp::Request::value(const QString &name) const
{
    // The first of several equal names wins. A missing name gives an empty string, as an empty
    // value does; has() tells the two apart.
    for (const auto &[key, value] : form)
        if (key == name)
            return value;
    return {};
}

bool RecordingHttp::Request::has(const QString &name) const
{
    for (const auto &item : form)
        if (item.first == name)
            return true;
    return false;
}

QList<QPair<QString, QString>> RecordingHttp::decodeForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> form;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first '=' divides, so "a=b=c" gives "a" and "b=c", and "a" alone gets an empty
        // value.
        const qsizetype eq = pair.indexOf('=');
        auto decode = [](QByteArray part) {
            // Before the percent-decoding, so that an encoded plus, "%2B", stays a plus.
            part.replace('+', ' ');
            return QUrl::fromPercentEncoding(part);
        };
        form.append({decode(pair.left(eq < 0 ? pair.size() : eq)), eq < 0 ? QString() : decode(pair.mid(eq + 1))});
    }
    return form;
}

void RecordingHttp::post(const QUrl &url, const QByteArray &formBody, Handler handler)
{
    Request request{url, formBody, {}, std::move(handler)};
    // Called before the request is stored, so count() does not include it yet.
    if (onPost)
        onPost(request.verb());
    request.form = decodeForm(formBody);
    requests_.push_back(std::move(request));
    undelivered_.push_back(count() - 1);
}

int RecordingHttp::pending() const
{
    int n = 0;
    for (const Request &r : requests_)
        n += r.answered ? 0 : 1;
    return n;
}

RecordingHttp::Request &RecordingHttp::lastOf(const QString &verb)
{
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->verb() == verb)
            return *it;
    qCCritical(doubleMisuse) << "no request of verb" << verb;
    // A shared placeholder outside the list: indexOf() gives -1 for it, and the callers that
    // answer by verb then do nothing.
    static Request none;
    return none;
}

int RecordingHttp::countOf(const QString &verb) const
{
    int n = 0;
    for (const Request &r : requests_)
        n += r.verb() == verb ? 1 : 0;
    return n;
}

int RecordingHttp::indexOf(const Request &request) const
{
    // Compared by address, so two requests with the same content are told apart.
    for (int i = 0; i < count(); ++i)
        if (&requests_[i] == &request)
            return i;
    return -1;
}

void RecordingHttp::answer(Request &request, const HttpResult &outcome)
{
    if (request.answered) {
        qCCritical(doubleMisuse) << "request answered twice:" << request.url.toString();
        return;
    }
    // Set before the handler runs, so a deliver() called from inside it skips this request.
    request.answered = true;
    // Released once answered: what the handler holds need not outlive its reply.
    const Handler handler = std::exchange(request.handler, {});
    if (handler)
        handler(outcome);
}

void RecordingHttp::reply(int index, const QByteArray &body)
{
    answer(requests_.at(index), {HttpOutcome::Completed, body, {}});
}

void RecordingHttp::replyLastOf(const QString &verb, const QByteArray &body)
{
    const int index = indexOf(lastOf(verb));
    if (index >= 0)
        reply(index, body);
}

void RecordingHttp::fail(int index, HttpOutcome kind)
{
    answer(requests_.at(index), {kind, {}, QStringLiteral("failed by test")});
}

void RecordingHttp::failLastOf(const QString &verb)
{
    const int index = indexOf(lastOf(verb));
    if (index >= 0)
        fail(index);
}

void RecordingHttp::deliver()
{
    // Requests without a canned reply are set aside here, or the loop would never end. With only
    // "login" canned, a queued "login" is answered and a "credit" waits for the next deliver();
    // what a handler posts meanwhile joins the queue and is handled in this same loop.
    std::deque<int> waiting;
    while (!undelivered_.empty()) {
        const int index = undelivered_.front();
        undelivered_.pop_front();
        Request &request = requests_[index];
        // Already answered by hand through reply() or fail(), which leave the index queued.
        if (request.answered)
            continue;
        const auto canned = replies_.constFind(request.verb());
        if (canned == replies_.constEnd())
            waiting.push_back(index);
        else
            reply(index, *canned);
    }
    undelivered_ = std::move(waiting);
}

}  // namespace terminal::platform
