/*
 * Maps fault names to faults and keeps a queue of planned faults per verb, used up in the order
 * they were injected.
 */
#include "fault_plan.h"

namespace terminal::standin {

std::optional<Fault> Fault::fromName(const QString &name, const QString &text)
{
    if (name == u"no_answer")
        return noAnswer();
    if (name == u"broken")
        return brokenConnection();
    if (name == u"drop")
        return dropBeforeReply();
    if (name == u"drop_after")
        return dropAfterAnswer();
    if (name == u"not_json")
        return notJson();
    if (name == u"refuse")
        return refuse(text);
    if (name == u"wait")
        return wait();
    if (name == u"version")
        return version(text);
    if (name == u"late")
        return late();
    if (name == u"trickle") {
        // Empty text gives an interval of 1000; "0", "-5" or "abc" gives no fault at all.
        bool ok = text.isEmpty();
        const int interval = ok ? 1000 : text.toInt(&ok);
        if (!ok || interval <= 0)
            return std::nullopt;
        return trickle(interval);
    }
    return std::nullopt;
}

void FaultPlan::inject(const QString &verb, const Fault &fault, int times)
{
    // A stored zero would never run out, since take() counts down only positive numbers.
    if (times != 0)
        planned_[verb].append(Planned{fault, times});
}

std::optional<Fault> FaultPlan::take(const QString &verb)
{
    const auto it = planned_.find(verb);
    if (it == planned_.end() || it->isEmpty())
        return std::nullopt;
    Planned &next = it->first();
    // Copied because removeFirst() destroys the entry that next refers to.
    const Fault fault = next.fault;
    // With times 2, the first take leaves 1 and the second removes the entry; a negative count
    // stays and blocks those queued behind it.
    if (next.times > 0 && --next.times == 0)
        it->removeFirst();
    return fault;
}

}  // namespace terminal::standin
