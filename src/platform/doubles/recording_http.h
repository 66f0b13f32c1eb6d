#pragma once

#include "platform/http_client.h"

#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>

namespace terminal::platform {

// A double used against its grain (a request answered twice, a verb never
// asked) says so in this category; the tests' main turns it into a failure.
Q_DECLARE_LOGGING_CATEGORY(doubleMisuse)

// Records each POST and lets the caller answer, fail or hold it, in any
// order: one by one, or every open request of a verb that has a canned reply.
class RecordingHttp : public HttpClient {
public:
    struct Request {
        QUrl url;
        QByteArray body;
        QList<QPair<QString, QString>> form;  // decoded as a server would
        Handler handler;
        bool answered = false;

        QString verb() const;  // "login", "credit", ...
        QString value(const QString &name) const;
        bool has(const QString &name) const;
    };

    // A form or a query read the way a typical server reads it: split on '&'
    // and '=', '+' a space, then percent-decoding as UTF-8. Written apart from
    // the request layer's own, so a test does not grade it with its own code.
    static QList<QPair<QString, QString>> decodeForm(const QByteArray &body);

    void post(const QUrl &url, const QByteArray &formBody, Handler handler) override;

    int count() const { return int(requests_.size()); }
    // Requests still waiting for an answer.
    int pending() const;
    Request &at(int index) { return requests_.at(index); }
    Request &last() { return requests_.back(); }
    // The last request of a verb; a misuse when there is none.
    Request &lastOf(const QString &verb);
    int countOf(const QString &verb) const;

    void reply(int index, const QByteArray &body);
    void replyLast(const QByteArray &body) { reply(count() - 1, body); }
    void replyLastOf(const QString &verb, const QByteArray &body);
    void fail(int index, HttpOutcome kind = HttpOutcome::TransferFailure);
    void failLast() { fail(count() - 1); }
    void failLastOf(const QString &verb);

    // The body every request of `verb` is answered with by deliver().
    void setReply(const QString &verb, const QByteArray &body) { replies_[verb] = body; }
    // Answers every open request that has a canned reply, in the order they
    // went out, also those the replies set off meanwhile; the rest stay open.
    void deliver();
    // Told of each request as it goes out, by verb (a bench times the posts).
    std::function<void(const QString &verb)> onPost;

private:
    int indexOf(const Request &request) const;
    void answer(Request &request, const HttpResult &outcome);

    std::deque<Request> requests_;
    QHash<QString, QByteArray> replies_;
    std::deque<int> undelivered_;  // indices deliver() has not answered yet, oldest first
};

}  // namespace terminal::platform
