#include "app/screenshot/staged_platform.h"

namespace terminal::app {

void StagedHttp::post(const QUrl &url, const QByteArray &, Handler handler)
{
    const QString path = url.path();
    const QString verb = path.mid(path.lastIndexOf(u'/') + 1);
    if (onPost)
        onPost(verb);
    pending_.push_back({verb, std::move(handler)});
}

void StagedHttp::deliver()
{
    std::deque<Pending> waiting;
    while (!pending_.empty()) {
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        if (!replies_.contains(next.verb)) {
            waiting.push_back(std::move(next));
            continue;
        }
        next.handler({platform::HttpOutcome::Completed, replies_.value(next.verb), {}});
    }
    pending_ = std::move(waiting);
}

platform::Platform StagedPlatform::ports()
{
    platform::Platform p = platform::portsOf(*this);
    p.printer = &printer;
    p.makeSocket = [this] { return std::make_unique<StagedSocket>(&socket); };
    return p;
}

}  // namespace terminal::app
