#include "platform/display/look_warmer.h"

#include "platform/clock.h"
#include "platform/display/element.h"

namespace terminal::display {

LookWarmer::LookWarmer(platform::Clock &clock) : timer_(clock.createFrameTimer())
{
    timer_->onTick([this] { warmNext(); });
}

LookWarmer::~LookWarmer() = default;

void LookWarmer::warm(Element &element, int look, qreal scale)
{
    queue_.push_back({&element, look, scale});
    if (!timer_->isRunning())
        timer_->start(platform::Clock::kFrameIntervalMs);
}

void LookWarmer::warmAll(Element &element, qreal scale)
{
    for (int look = 1; look <= element.lookCount(); ++look)
        warm(element, look, scale);
}

namespace {

// A band of about 100,000 pixels a frame: some 3 ms of a look's rendering
// here, where a 572 x 572 wheel drawn whole costs 7.
constexpr int kPixelsPerFrame = 100'000;

}  // namespace

// One band a frame: entries that need none are passed over in the same frame.
void LookWarmer::warmNext()
{
    while (!queue_.empty()) {
        const Entry &entry = queue_.front();
        Element *element = entry.element;
        const int look = entry.look > 0 ? entry.look : element ? element->look() : 0;
        const Element::Prepared done =
            element ? element->prepareLook(look, kPixelsPerFrame, entry.scale) : Element::Prepared::Already;
        if (done != Element::Prepared::InPart)
            queue_.pop_front();
        if (done != Element::Prepared::Already)
            break;
    }
    if (queue_.empty())
        timer_->stop();
}

}  // namespace terminal::display
