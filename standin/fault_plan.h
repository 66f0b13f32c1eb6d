#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace terminal::standin {

// A fault the stand-in plays instead of (or into) its normal answer to one
// verb ("login", "win", ..., or "index" for the Triple bet post).
struct Fault {
    enum class Kind {
        NoAnswer,          // the request is held: no reply ever comes
        BrokenConnection,  // a reply cut off in its body, then the connection closes
        DropBeforeReply,   // the request is read, then the connection closes: not one byte back
        DropAfterAnswer,   // API host: the request is carried out, then the connection closes before its reply
        NotJson,           // a reply body that is not JSON
        Refuse,            // {"status": false, "message": text, "msg": text}
        Wait,              // {"status": "wait"}
        Version,           // login only: the reply's "version" is text
        Trickle,           // API host and bet post: the normal reply, its body one byte every intervalMs of real time
        Late,              // API host: the normal reply, held until Standin::releaseLateReplies()
    };
    Kind kind = Kind::NoAnswer;
    QString text;
    int intervalMs = 0;  // Trickle

    static Fault noAnswer() { return {Kind::NoAnswer, {}}; }
    static Fault brokenConnection() { return {Kind::BrokenConnection, {}}; }
    static Fault dropBeforeReply() { return {Kind::DropBeforeReply, {}}; }
    static Fault dropAfterAnswer() { return {Kind::DropAfterAnswer, {}}; }
    static Fault notJson() { return {Kind::NotJson, {}}; }
    static Fault refuse(const QString &msg) { return {Kind::Refuse, msg}; }
    static Fault wait() { return {Kind::Wait, {}}; }
    static Fault version(const QString &version) { return {Kind::Version, version}; }
    static Fault trickle(int intervalMs) { return {Kind::Trickle, {}, intervalMs}; }
    static Fault late() { return {Kind::Late, {}}; }
    // "no_answer", "broken", "drop", "drop_after", "not_json", "refuse", "wait", "version",
    // "late", "trickle" (its interval in ms as the text, 1000 when empty).
    static std::optional<Fault> fromName(const QString &name, const QString &text);
};

// Faults queued per verb, each for a number of requests, played in order.
class FaultPlan {
public:
    static constexpr int kAlways = -1;

    // The next `times` requests of the verb get the fault (kAlways: every
    // request until clear()). Faults injected later wait their turn.
    void inject(const QString &verb, const Fault &fault, int times = 1);
    // The fault for this request of the verb, used up by the call.
    std::optional<Fault> take(const QString &verb);
    void clear() { planned_.clear(); }

private:
    struct Planned {
        Fault fault;
        int times;
    };
    QHash<QString, QList<Planned>> planned_;
};

}  // namespace terminal::standin
