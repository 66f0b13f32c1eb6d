/*
 * Runs raw socket frames through the real reader and a real DrawFeed, and checks what comes out.
 * The constructor first takes the feed through its init reply, so frames meet a feed that is
 * already under way. Each frame is then parsed, its message checked for range, and handed to the
 * feed, whose calls land in a counting output. Comparing that output before and after shows what
 * the message caused. The feed lives as long as the stage, so a frame also meets the state left by
 * earlier ones.
 */
#include "frame_stage.h"

#include "fuzz_support.h"

#include "net/api_reply.h"
#include "triple/draw_feed.h"
#include "triple/feed_message.h"

#include <QJsonObject>

namespace terminal::fuzz {

using namespace terminal::triple;

namespace {

// Counts the steps the feed asks for; the balance it sets is kept.
class CountingOutput final : public DrawFeedOutput {
public:
    int steps = 0;
    // Empty until the feed first sets a balance, which the constructor's init reply comes before
    // any frame to do.
    std::optional<net::Money> balance;

    void startCountdown(int) override { ++steps; }
    void stopCountdown() override { ++steps; }
    void startWaitLimit() override { ++steps; }
    void stopWaitLimit() override { ++steps; }
    void openBetting(bool) override { ++steps; }
    void offerPreviousBet() override { ++steps; }
    void prepareToClose() override { ++steps; }
    void closeBetting() override { ++steps; }
    std::optional<QString> postBets() override
    {
        ++steps;
        return std::nullopt;
    }
    bool refusePostedStake() override
    {
        ++steps;
        return true;
    }
    void beginDraw() override { ++steps; }
    void setWheelZoomed(bool) override { ++steps; }
    void showBanner(bool) override { ++steps; }
    void hideBanner() override { ++steps; }
    void setInfoText(const QString &) override { ++steps; }
    void setClockText(const QString &) override { ++steps; }
    void setClockColour(QRgb) override { ++steps; }
    void play(Cue) override { ++steps; }
    void hideInfoPage() override { ++steps; }
    void showHistory(const History &, const Digits &) override { ++steps; }
    void rewriteHistoryDigits(const History &) override { ++steps; }
    void restWheels(const Digits &) override { ++steps; }
    void beginWait() override { ++steps; }
    void startFreeSpin() override { ++steps; }
    void stopFreeSpin() override { ++steps; }
    void startLandingSpin(const AngleNo &) override { ++steps; }
    void endDraw(const AngleNo &) override { ++steps; }
    void showWinningCells(const AngleNo &) override { ++steps; }
    void sendInit() override { ++steps; }
    void setBalance(net::Money b) override
    {
        ++steps;
        balance = b;
    }
    void stopOnNetworkError() override { ++steps; }
};

// Each digit is checked on its own: 0, 4, 2 passes, while 0, 4, 10 fails although it could be
// summed to a number.
bool digitsValid(const Digits &d)
{
    return d.hundreds >= 0 && d.hundreds <= 9 && d.tens >= 0 && d.tens <= 9 && d.units >= 0 && d.units <= 9;
}

// A message may come without a history. When there is one, every place must hold a valid entry,
// with -1 allowed beside 0 to 999.
void checkHistory(const std::optional<History> &history)
{
    if (!history)
        return;
    for (int i = 0; i < kHistoryPlaces; ++i) {
        FUZZ_CHECK(history->numbers[size_t(i)] >= -1 && history->numbers[size_t(i)] <= 999);
        const int bonus = history->bonuses[size_t(i)];
        FUZZ_CHECK(bonus == kNoBonus || (bonus >= 2 && bonus <= kMaxShownMultiplier));
    }
}

// What the reader promises of every message it hands on.
void checkMessage(const FeedMessage &message)
{
    // Only these three kinds carry values with a range to check; other messages pass through
    // untested here.
    if (const auto *m = std::get_if<InitialStart>(&message)) {
        FUZZ_CHECK((!m->last || digitsValid(*m->last)) && m->timeLeft >= 0);
        checkHistory(m->history);
    } else if (const auto *m = std::get_if<StartTimer>(&message)) {
        FUZZ_CHECK(!m->last || digitsValid(*m->last));
        checkHistory(m->history);
    } else if (const auto *m = std::get_if<AngleNo>(&message)) {
        FUZZ_CHECK(digitsValid(m->result));
        FUZZ_CHECK(m->multiplier == kNoBonus || (m->multiplier >= 2 && m->multiplier <= kMaxShownMultiplier));
        FUZZ_CHECK(m->win >= net::Money() && m->singleWin >= net::Money() && m->doubleWin >= net::Money()
                   && m->tripleWin >= net::Money());
        checkHistory(m->history);
    }
}

}  // namespace

// The feed is built on a reference to the output, so out must be declared first: it is then made
// before the feed and destroyed after it.
struct FrameStage::Parts {
    CountingOutput out;
    DrawFeed feed{out};
};

FrameStage::FrameStage() : parts_(std::make_unique<Parts>())
{
    parts_->feed.enter();
    // Must follow enter(). The check below stops the run if this reply was not taken, since later
    // frames would then test a feed still waiting for it.
    parts_->feed.onInitReply(net::ApiReply(QJsonObject{{"status", true}, {"credit", "1000"}, {"play_id", 7}}));
    FUZZ_CHECK(parts_->feed.initReceived());
}

// Defined here because unique_ptr needs the complete Parts to delete it.
FrameStage::~FrameStage() = default;

void FrameStage::readFrame(const QByteArray &frame)
{
    const FeedMessage message = readFeedMessage(frame);
    checkMessage(message);
    // Both values are taken before onMessage, as the checks below are about this one frame and the
    // counter is never reset.
    const int steps = parts_->out.steps;
    const std::optional<net::Money> balance = parts_->out.balance;
    parts_->feed.onMessage(message);
    // Only the `init` reply sets the balance, never a socket message.
    FUZZ_CHECK(parts_->out.balance == balance);
    // A frame with nothing to act on must cause no call at all: if the counter stood at 12, it is
    // still 12.
    if (std::holds_alternative<Unreadable>(message) || std::holds_alternative<NoAction>(message))
        FUZZ_CHECK(parts_->out.steps == steps);
}

}  // namespace terminal::fuzz
