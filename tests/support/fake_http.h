#pragma once

#include "platform/http_client.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <deque>

namespace terminal::testing {

// Records each POST and lets the test answer, fail or hold it, in any order.
class FakeHttp : public platform::HttpClient {
public:
    struct Request {
        QUrl url;
        QByteArray body;
        QList<QPair<QString, QString>> form;  // decoded as a server would
        Handler handler;
        bool answered = false;

        QString verb() const;                 // "login", "credit", ...
        QString value(const QString &name) const;
        bool has(const QString &name) const;
    };

    void post(const QUrl &url, const QByteArray &formBody, Handler handler) override;

    int count() const { return int(requests_.size()); }
    // Requests still waiting for an answer.
    int pending() const;
    Request &at(int index) { return requests_.at(index); }
    Request &last() { return requests_.back(); }
    // The last request of a verb; fails the test when there is none.
    Request &lastOf(const QString &verb);
    int countOf(const QString &verb) const;

    void reply(int index, const QByteArray &body);
    void replyLast(const QByteArray &body) { reply(count() - 1, body); }
    void replyLastOf(const QString &verb, const QByteArray &body);
    void fail(int index, platform::HttpOutcome kind = platform::HttpOutcome::TransferFailure);
    void failLast() { fail(count() - 1); }
    void failLastOf(const QString &verb);

private:
    int indexOf(const Request &request) const;
    std::deque<Request> requests_;
};

}  // namespace terminal::testing
