/*
 * Checks that a send guard lets one request out at a time and arms its control again however that
 * request ends. A press calls begin(), which disarms the control, then sends with handlers wrapped
 * by guarded(). When the recorded HTTP double is told to reply or fail, the wrapper ends the guard
 * first and then calls the wrapped handler. The tests read that order from `armed`, the list of
 * values the guard passed to its callback.
 */
#include "net/send_guard.h"

#include "platform/doubles/recording_http.h"
#include "platform/doubles/scripted_random.h"

#include <gtest/gtest.h>

#include <memory>

using namespace terminal;
using net::SendGuard;
using terminal::platform::RecordingHttp;
using terminal::platform::ScriptedRandom;
using platform::HttpOutcome;

namespace {

class SendGuardTest : public ::testing::Test {
protected:
    RecordingHttp http;
    ScriptedRandom random;
    net::ApiClient client{http, random, QUrl(QStringLiteral("http://127.0.0.1:18480")),
                          [] { return net::SessionValues{QStringLiteral("t"), 1, QStringLiteral("2")}; }};
    // One entry per change: false when the control is disarmed, true when it is armed again. It is
    // declared before `guard`, whose callback appends to it.
    QList<bool> armed;
    SendGuard guard{[this](bool on) { armed.append(on); }};

    // What a control's press does: send only when the guard lets it.
    bool press(net::ApiHandlers handlers = {})
    {
        // A refused press returns before the client is called, so it leaves no request behind.
        if (!guard.begin())
            return false;
        client.send(net::Verb::ChangePassword, {}, {}, net::guarded(guard, std::move(handlers)));
        return true;
    }
};

TEST_F(SendGuardTest, SecondSendWhileTheFirstIsOutIsRefused)
{
    EXPECT_TRUE(press());
    EXPECT_FALSE(press());
    EXPECT_TRUE(guard.busy());
    EXPECT_EQ(http.count(), 1);

    http.reply(0, R"({"status":false,"msg":"Wrong"})");
    EXPECT_FALSE(guard.busy());
    EXPECT_TRUE(press());
    EXPECT_EQ(http.count(), 2);
    // Three entries for three presses: the first press gives false, its reply true, the last press
    // false. The refused press in between adds nothing.
    EXPECT_EQ(armed, (QList<bool>{false, true, false}));
}

struct EndCase {
    const char *name;
    HttpOutcome outcome;
    QByteArray body;
};

class SendGuardOutcome : public SendGuardTest, public ::testing::WithParamInterface<EndCase> {
protected:
    // Only a completed transfer carries a body; the other outcomes go through fail().
    void answer()
    {
        if (GetParam().outcome == HttpOutcome::Completed)
            http.reply(0, GetParam().body);
        else
            http.fail(0, GetParam().outcome);
    }
};

// The handler finds its control armed again, so it may send at once (a retry).
TEST_P(SendGuardOutcome, EndsBeforeTheHandlerRuns)
{
    int handled = 0;
    auto check = [&] {
        // Counted so that the test also notices a handler that never runs or runs twice.
        ++handled;
        EXPECT_FALSE(guard.busy());
        EXPECT_EQ(armed, (QList<bool>{false, true}));
        // Must come after the check of `armed`, because a successful begin() adds another false to
        // the list.
        EXPECT_TRUE(guard.begin());
    };
    // The same check sits in all three handler places, so each table row exercises the one its
    // outcome selects.
    ASSERT_TRUE(press({[&](const net::ApiReply &) { check(); }, check, check}));
    answer();
    EXPECT_EQ(handled, 1);
}

// A request whose outcome has no handler still arms its control again.
TEST_P(SendGuardOutcome, EndsWithoutAHandler)
{
    ASSERT_TRUE(press());
    answer();
    EXPECT_FALSE(guard.busy());
    EXPECT_EQ(armed, (QList<bool>{false, true}));
}

// The first two rows both complete the transfer; "oops" is not JSON, so it takes the unreadable
// path.
INSTANTIATE_TEST_SUITE_P(Outcomes, SendGuardOutcome,
                         ::testing::Values(EndCase{"reply", HttpOutcome::Completed, R"({"status":true})"},
                                           EndCase{"unreadable", HttpOutcome::Completed, "oops"},
                                           EndCase{"transfer", HttpOutcome::TransferFailure, {}},
                                           EndCase{"security", HttpOutcome::SecurityRefusal, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SendGuardTest, EndWhenArmedChangesNothing)
{
    // Ending a guard that was never begun must not call the callback, or a control would be told
    // to arm twice.
    guard.end();
    EXPECT_TRUE(armed.isEmpty());
    EXPECT_TRUE(guard.begin());
    guard.end();
    // The second end() in a row adds no second true.
    guard.end();
    EXPECT_EQ(armed, (QList<bool>{false, true}));
}

// The screen that owned the guard was left before the reply came.
TEST(SendGuardLifetime, ReplyAfterTheGuardIsGoneStillReachesItsHandler)
{
    RecordingHttp http;
    ScriptedRandom random;
    net::ApiClient client(http, random, QUrl(QStringLiteral("http://127.0.0.1:18480")),
                          [] { return net::SessionValues{}; });
    int armedCalls = 0;
    bool handled = false;
    auto guard = std::make_unique<SendGuard>([&](bool) { ++armedCalls; });
    ASSERT_TRUE(guard->begin());
    // Only the third handler, for a failed transfer, is set; fail() below leads to it.
    client.send(net::Verb::Take, {}, QStringLiteral("59"), net::guarded(*guard, {{}, {}, [&] { handled = true; }}));
    // Destroys the guard while its request is still out, so the wrapped handlers must cope without
    // it.
    guard.reset();

    http.fail(0);
    EXPECT_TRUE(handled);
    EXPECT_EQ(armedCalls, 1) << "only the disarm, before the guard was dropped";
}

}  // namespace
