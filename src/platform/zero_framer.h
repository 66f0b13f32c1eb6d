#pragma once

#include <QByteArray>
#include <QList>

namespace terminal::platform {

// Splits a byte stream into messages ended by a zero byte. Empty messages are
// dropped. A message that grows past the cap without its terminator puts the
// framer in the overflow state: the stream can no longer be trusted.
class ZeroFramer {
public:
    explicit ZeroFramer(qsizetype maxMessageBytes) : max_(maxMessageBytes) {}

    // Appends bytes and returns the messages they completed.
    QList<QByteArray> feed(const QByteArray &bytes);
    bool overflowed() const { return overflowed_; }
    static QByteArray frame(const QByteArray &message) { return message + '\0'; }

private:
    qsizetype max_;
    QByteArray pending_;
    bool overflowed_ = false;
};

}  // namespace terminal::platform
