/*
 * Collects bytes in pending_ and cuts a message at each zero byte, keeping the unfinished tail for
 * the next call.
 */
#include "platform/zero_framer.h"

namespace terminal::platform {

QList<QByteArray> ZeroFramer::feed(const QByteArray &bytes)
{
    QList<QByteArray> messages;
    if (overflowed_)
        return messages;
    pending_.append(bytes);
    qsizetype start = 0;
    for (qsizetype end = pending_.indexOf('\0'); end >= 0; end = pending_.indexOf('\0', start)) {
        // Messages completed before the oversized one are still returned; later calls return
        // nothing, as overflowed_ is never reset.
        if (end - start > max_) {
            overflowed_ = true;
            pending_.clear();
            return messages;
        }
        if (end > start)
            messages.append(pending_.mid(start, end - start));
        start = end + 1;
    }
    pending_.remove(0, start);
    if (pending_.size() > max_) {
        overflowed_ = true;
        pending_.clear();
    }
    return messages;
}

}  // namespace terminal::platform
