#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace terminal::platform {

// Exactly one of these ends every request.
enum class HttpOutcome { Completed, TransferFailure, SecurityRefusal };

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::TransferFailure;
    QByteArray body;  // the reply body when Completed
    QString error;    // what went wrong otherwise, for diagnostics only
};

// Asynchronous POST of an already-encoded form body. The handler runs later,
// on the event thread, never from inside post().
class HttpClient {
public:
    using Handler = std::function<void(const HttpResult &)>;
    static constexpr int kTransferTimeoutMs = 30000;

    virtual ~HttpClient() = default;
    virtual void post(const QUrl &url, const QByteArray &formBody, Handler handler) = 0;
};

}  // namespace terminal::platform
