// Triple's draw feed under sequences of game-server messages (built member
// by member, or read from raw frames), `init` replies with damaged and
// missing members, failures, dropped connections and clock time decoded
// from the input. A recording double plays the screen, its timers and the
// `init` requests, and checks after every step that no draw's stake is
// posted or refused twice, that one result at a time lands and
// betting never opens under a spin, that the balance follows the last
// accepted `init` reply, and that nothing runs or acts after leaving or a
// network error. At the end a well-behaved server plays on: a draw must
// land and betting open again.

#include "fuzz_input.h"
#include "fuzz_support.h"

#include "net/api_reply.h"
#include "triple/draw_feed.h"
#include "triple/feed_message.h"

#include <QJsonObject>

#include <limits>
#include <vector>

namespace terminal::fuzz {
namespace {

using triple::AngleNo;
using triple::Digits;
using triple::DrawFeed;
using triple::FeedMessage;
using triple::History;
using Reply = std::optional<net::ApiReply>;

constexpr qint64 kLandingMs = 6000;

class TripleWorld final : public triple::DrawFeedOutput, public SimulatedTime {
public:
    TripleWorld() : feed_(*this) {}

    DrawFeed &feed() { return feed_; }
    bool stopped() const { return stopped_; }

    void enter()
    {
        feed_.enter();
        check();
    }
    void leave()
    {
        feed_.leave();
        landing_.stop();  // the screen stops its motion
        stopped_ = true;
        FUZZ_CHECK(!countdown_.running() && !waitLimit_.running() && !freeSpin_);
    }


    void message(const FeedMessage &m)
    {
        if (stopped_)
            return;
        feed_.onMessage(m);
        check();
    }
    bool initOut() const { return initOut_ > 0; }
    void answerInit(const Reply &reply)
    {
        if (initOut_ == 0 || stopped_)
            return;
        --initOut_;
        expectedBalance_.reset();
        if (reply && reply->status() == net::ReplyStatus::True)
            expectedBalance_ = reply->money(QStringLiteral("credit"));
        balanceSet_.reset();
        answeringInit_ = true;
        feed_.onInitReply(reply);
        answeringInit_ = false;
        // An accepted reply's balance is shown; a refused or unreadable one stops the feed.
        if (!stopped_ && reply && reply->status() == net::ReplyStatus::True &&
            reply->integer(QStringLiteral("play_id")) && expectedBalance_)
            FUZZ_CHECK(balanceSet_ == expectedBalance_);
        check();
    }
    void failInit()
    {
        if (initOut_ == 0 || stopped_)
            return;
        --initOut_;
        feed_.onInitFailed();
        check();
    }
    void loseInit()
    {
        if (initOut_ > 0)
            --initOut_;
    }
    void dropConnection()
    {
        if (stopped_)
            return;
        feed_.onConnectionLost();
        check();
    }

    // After the input: a new draw from the server, a good `init`, and a
    // result a second before each draw's end, up to three draws. A draw must
    // land and betting open after it.
    void playOn()
    {
        const int drawsBefore = draws_;
        for (int draw = 0; draw < 3 && !stopped_; ++draw) {
            message(triple::StartTimer{Digits{1, 2, 3}, History{}});
            bool resultSent = false;
            const qint64 until = now_ + (triple::kDrawSeconds + 10) * 1000;
            while (!stopped_ && now_ < until) {
                static const Reply good = net::ApiReply(QJsonObject{{"status", true}, {"credit", 900}, {"play_id", 77}});
                if (initOut_ > 0)
                    answerInit(good);
                if (feed_.remaining() <= 1 && !resultSent) {
                    message(AngleNo{Digits{4, 5, 6}, triple::kNoBonus, {}, {}, {}, {}, std::nullopt});
                    resultSent = true;
                }
                if (draws_ > drawsBefore && open_)
                    return;
                advance(1000);
            }
        }
        FUZZ_CHECK(stopped_);  // or a draw landed and betting opened again
    }

private:
    // What the feed asks.
    void startCountdown(int ticks) override
    {
        acted();
        FUZZ_CHECK(ticks >= 0 && ticks <= triple::kDrawSeconds);
        countdownLength_ = ticks;
        countdownTicks_ = 0;
        posts_ = 0;
        if (ticks == 0) {  // a countdown of no ticks completes at once
            countdown_.stop();
            feed_.onCountdownEnd();
            return;
        }
        countdown_.due = now_ + 1000;
    }
    void stopCountdown() override { countdown_.stop(); }
    void startWaitLimit() override
    {
        acted();
        waitLimit_.due = now_ + triple::kWaitLimitMs;
    }
    void stopWaitLimit() override { waitLimit_.stop(); }
    void openBetting(bool) override
    {
        acted();
        FUZZ_CHECK(!landing_.running() && !freeSpin_);  // the spin's end settles the board first
        open_ = true;
    }
    void offerPreviousBet() override { acted(); }
    void prepareToClose() override { acted(); }
    void closeBetting() override
    {
        acted();
        open_ = false;
    }
    std::optional<QString> postBets() override
    {
        acted();
        FUZZ_CHECK(++posts_ == 1);  // one post a countdown
        posted_ = true;
        refusals_ = 0;
        return std::nullopt;
    }
    bool refusePostedStake() override
    {
        acted();
        FUZZ_CHECK(posted_ && ++refusals_ == 1);  // one refusal a post
        return true;
    }
    void beginDraw() override { acted(); }
    void setWheelZoomed(bool) override { acted(); }
    void showBanner(bool) override { acted(); }
    void hideBanner() override { acted(); }
    void setInfoText(const QString &) override { acted(); }
    void setClockText(const QString &) override { acted(); }
    void setClockColour(QRgb) override { acted(); }
    void play(triple::Cue) override { acted(); }
    void hideInfoPage() override { acted(); }
    void showHistory(const History &, const Digits &) override { acted(); }
    void rewriteHistoryDigits(const History &) override { acted(); }
    void restWheels(const Digits &) override { acted(); }
    void beginWait() override { acted(); }
    void startFreeSpin() override
    {
        acted();
        FUZZ_CHECK(!landing_.running());
        freeSpin_ = true;
    }
    void stopFreeSpin() override { freeSpin_ = false; }
    void startLandingSpin(const AngleNo &result) override
    {
        acted();
        FUZZ_CHECK(!landing_.running());  // one result on the wheels at a time
        FUZZ_CHECK(!freeSpin_);
        FUZZ_CHECK(!open_);
        landingResult_ = result.result;
        landing_.due = now_ + kLandingMs;
    }
    void endDraw(const AngleNo &result) override
    {
        acted();
        FUZZ_CHECK(landed_ && result.result == landingResult_);  // the result it landed on, once
        landed_ = false;
        ++draws_;
    }
    void showWinningCells(const AngleNo &result) override
    {
        acted();
        FUZZ_CHECK(result.result == landingResult_);
    }
    void sendInit() override
    {
        acted();
        ++initOut_;
    }
    void setBalance(net::Money balance) override
    {
        acted();
        FUZZ_CHECK(answeringInit_);  // only an `init` reply brings a balance
        balanceSet_ = balance;
    }
    void stopOnNetworkError() override
    {
        acted();
        FUZZ_CHECK(!countdown_.running() && !waitLimit_.running() && !freeSpin_);
        landing_.stop();  // the screen stops its motion
        stopped_ = true;
    }

    void acted() { FUZZ_CHECK(!stopped_); }

    bool halted() const override { return stopped_; }
    SimTimer *nextTimer() override
    {
        SimTimer *next = nullptr;
        for (SimTimer *t : {&countdown_, &waitLimit_, &landing_})
            if (t->running() && (!next || t->due < next->due))
                next = t;
        return next;
    }

    void fire(SimTimer &timer) override
    {
        if (&timer == &countdown_) {
            ++countdownTicks_;
            countdown_.due = now_ + 1000;
            feed_.onCountdownTick();
            if (countdown_.running() && countdownTicks_ >= countdownLength_) {
                countdown_.stop();
                feed_.onCountdownEnd();
            }
        } else if (&timer == &waitLimit_) {
            waitLimit_.stop();
            feed_.onWaitLimit();
        } else {
            landing_.stop();
            landed_ = true;
            feed_.onSpinEnded();
            FUZZ_CHECK(!landed_ || stopped_);  // the landing's end settled the draw
        }
    }

    void check() override
    {
        const DrawFeed::Phase phase = feed_.phase();
        FUZZ_CHECK(stopped_ == (phase == DrawFeed::Phase::NetworkError || phase == DrawFeed::Phase::Left));
        if (stopped_)
            return;
        FUZZ_CHECK(feed_.remaining() >= 0 && feed_.remaining() <= triple::kDrawSeconds);
    }

    DrawFeed feed_;
    SimTimer countdown_, waitLimit_, landing_;
    bool freeSpin_ = false;
    int countdownLength_ = 0, countdownTicks_ = 0;
    bool open_ = false, stopped_ = false;
    int posts_ = 0, refusals_ = 0;
    bool posted_ = false;
    int initOut_ = 0;
    bool answeringInit_ = false;
    std::optional<net::Money> expectedBalance_, balanceSet_;
    Digits landingResult_;
    bool landed_ = false;
    int draws_ = 0;
};

Digits digits(FuzzInput &in)
{
    return Digits{in.pick(10), in.pick(10), in.pick(10)};
}

std::optional<History> history(FuzzInput &in)
{
    if (in.bit())
        return std::nullopt;
    History h;
    for (int i = 0; i < triple::kHistoryPlaces; ++i)
        h.numbers[size_t(i)] = in.pick(4) == 0 ? -1 : in.pick(1000);
    return h;
}

FeedMessage message(FuzzInput &in)
{
    switch (in.pick(7)) {
    case 0:
        return triple::InitialStart{in.bit() ? std::optional(digits(in)) : std::nullopt, in.pick(100), history(in)};
    case 1:
    case 2: return triple::StartTimer{in.bit() ? std::optional(digits(in)) : std::nullopt, history(in)};
    case 3: return AngleNo{digits(in), 1 + in.pick(15), net::Money::points(in.byte()), {}, {}, {}, history(in)};
    case 4: return triple::BetNotAccepted{};
    case 5: return triple::readFeedMessage(in.take(in.byte()));  // a raw frame
    default: return triple::NoAction{QStringLiteral("time_reset")};
    }
}

// A value as the server may send it: right, damaged or absent.
QJsonValue member(int form, const QJsonValue &right)
{
    switch (form) {
    case 0: return QJsonValue(QJsonValue::Undefined);
    case 1: return QStringLiteral("x1");
    case 2: return QJsonValue::Null;
    default: return right;
    }
}

// One reply in 12 is unreadable, one in 12 read from the input's own bytes
// through the real parser; the rest are made from a few choices per member,
// each built once and kept, so the run spends its time on the feed.
Reply initReply(FuzzInput &in)
{
    switch (in.pick(12)) {
    case 0: return std::nullopt;
    case 1: return net::ApiReply::parse(in.take(in.byte()));
    default: break;
    }
    constexpr int kForms = 5;
    static std::vector<std::optional<Reply>> shelf(size_t(3 * kForms * kForms * kForms));
    const int st = in.pick(3), statusForm = in.pick(kForms), credit = in.pick(kForms), playId = in.pick(kForms);
    std::optional<Reply> &kept = shelf[size_t(((st * kForms + statusForm) * kForms + credit) * kForms + playId)];
    if (!kept) {
        QJsonObject o;
        const QJsonValue status = st == 0 ? QJsonValue(false) : st == 1 ? QJsonValue(QStringLiteral("wait")) : true;
        for (const auto &[key, value] : {std::pair<const char *, QJsonValue>{"status", member(statusForm, status)},
                                         {"credit", member(credit, 1000 + credit)},
                                         {"play_id", member(playId, 500 + playId)}})
            if (!value.isUndefined())
                o.insert(QString::fromLatin1(key), value);
        kept = Reply(net::ApiReply(o));
    }
    return *kept;
}

}  // namespace
}  // namespace terminal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace terminal::fuzz;
    // Longer sequences than these, in steps or in clock time, find nothing
    // shorter ones would not, and cost time.
    constexpr int kMaxSteps = 256;
    constexpr qint64 kMaxMs = 4 * terminal::triple::kDrawSeconds * 1000;
    FuzzInput in(data, size);
    TripleWorld world;
    world.enter();
    for (int step = 0; step < kMaxSteps && world.now() < kMaxMs && !in.done() && !world.stopped(); ++step) {
        switch (in.pick(12)) {
        case 0:
        case 1: world.advance(qint64(in.byte()) * 100 + 100); break;
        case 2: world.advanceToNext(); break;
        case 3:
        case 4: world.message(message(in)); break;
        case 5: world.answerInit(initReply(in)); break;
        case 6: world.failInit(); break;
        case 7: world.loseInit(); break;
        case 9:
            if (in.pick(32) == 0)
                world.dropConnection();
            break;
        case 10:
            if (in.pick(32) == 0)
                world.leave();
            break;
        default: world.advance(1000); break;
        }
    }
    world.playOn();
    return 0;
}
