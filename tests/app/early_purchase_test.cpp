// A ticket bought at the first frame, before the late services (the journal,
// the printer) are in: the terminal wired on the application's late ports,
// the network handed in at once so that a game can be entered meanwhile.
#include "wheel_test_support.h"

#include "platform/doubles/memory_journal.h"
#include "platform/doubles/memory_secrets.h"
#include "platform/doubles/recording_http.h"
#include "platform/doubles/recording_printer.h"
#include "platform/doubles/sound_log.h"
#include "platform/qt/late_services_ports.h"

#include <gtest/gtest.h>

namespace terminal::wheel::testing {
namespace {

using terminal::platform::RecordingHttp;
using terminal::platform::RecordingPrinter;

// A journal that notes how many bets had left when each of its rows came.
class WitnessJournal : public platform::MemoryJournal {
public:
    // Keeps a reference to the network double, which must outlive the journal.
    explicit WitnessJournal(RecordingHttp &http) : http_(http) {}
    bool append(const platform::JournalEntry &entry, QString *why) override
    {
        // Counted before the row is stored, so the number tells what had left when the row was
        // written. A bet sent ahead of its row would show as 1 instead of 0.
        betsSentBefore.push_back(http_.countOf(QStringLiteral("bet")));
        return MemoryJournal::append(entry, why);
    }
    // One count for each append() call, in order.
    std::vector<int> betsSentBefore;

private:
    RecordingHttp &http_;
};

// The late services on the test's doubles.
class TestServices : public platform::LateServices {
public:
    // Hands out the fixture's own network, sound and secrets, so the test sees what went through
    // them. The journal and the printer belong to this object and come into being with it.
    TestServices(RecordingHttp &http, terminal::platform::SoundLog &sound, terminal::platform::MemorySecrets &secrets)
        : http_(http), sound_(sound), secrets_(secrets), witness(http)
    {
    }
    platform::HttpClient &http() override { return http_; }
    platform::SoundPlayer &sound() override { return sound_; }
    platform::Secrets &secrets() override { return secrets_; }
    platform::Journal &journal() override { return witness; }
    // Opening succeeds at once, so a sale is not held up by the journal.
    bool openJournal(QDate, QString *) override { return true; }
    platform::Printer *printer() override { return &paper; }
    // No socket is offered; these tests drive the game through HTTP replies.
    std::unique_ptr<platform::TextSocket> makeSocket() override { return nullptr; }

    RecordingHttp &http_;
    terminal::platform::SoundLog &sound_;
    terminal::platform::MemorySecrets &secrets_;
    WitnessJournal witness;
    RecordingPrinter paper;
};

// Runs the same sale for each wheel game given below, on a terminal built with late ports instead
// of the fixture's ready ones.
class EarlyPurchase : public terminal::testing::TerminalFixture,
                      public ::testing::WithParamInterface<const WheelGame *> {
protected:
    const WheelGame &game() const { return *GetParam(); }

    void SetUp() override
    {
        platform::Platform ports = platform();
        // Has to come before the network is set, because the late ports bring a network of their
        // own that would otherwise take its place.
        late_.wire(ports);
        // The application's network comes with the services too; without it
        // no game could be entered before they are in.
        ports.http = &http;
        terminal_ = std::make_unique<shell::Terminal>(ports, shell::Settings{QStringLiteral("http://api.test"),
                                                                             QStringLiteral("game.test")});
        terminal_->registerScreen(shell::ScreenId::Lobby, [](shell::Terminal &t) { return std::make_unique<TestLobby>(t); });
        // The terminal owns the board it is given; board_ is a plain pointer kept for placing
        // stakes, and is set when the game's screen gets built.
        registerWheelGame(*terminal_, game(), [this](const shell::ScreenContext &, display::Element &, BoardHost &) {
            auto made = std::make_unique<FakeBoard>(game().stakeListSize);
            board_ = made.get();
            return std::unique_ptr<WheelBoard>(std::move(made));
        });
        session().userName = QStringLiteral("agent7");
        // Enough for both sales of the test, 10 and then 20 points.
        session().balance.set(net::Money::points(500));
        terminal_->switchTo(shell::ScreenId::Lobby);
        terminal_->games().enter(game().screen);
        // Entering a game asks the server with "start", and this reply completes the entry.
        http.replyLastOf(QStringLiteral("start"), json(startReply(game(), 0)));
    }

    // Looked up anew at each call; the button must exist, so the game has to be entered first.
    display::Element &buy() { return *findElement(root(), game().names.buy); }

    // Records every set of services made, so its size tells how often loading happened. The
    // pointers do not own. It is declared ahead of late_, so it outlives the factory that writes
    // to it.
    std::vector<TestServices *> made_;
    platform::LateServicesPorts late_{[this] {
                                          auto services = std::make_unique<TestServices>(http, sound, secrets);
                                          made_.push_back(services.get());
                                          return services;
                                      },
                                      true};
    FakeBoard *board_ = nullptr;
};

TEST_P(EarlyPurchase, LoadsTheServicesThenAndJournalsTheTicketBeforeItLeaves)
{
    ASSERT_TRUE(terminal().isCurrent(game().screen));
    // Entering the game must not load the services by itself, or the test would not cover the
    // early sale.
    ASSERT_FALSE(late_.isLoaded());
    board_->stake(3, 10);
    buy().tap();

    // The tap alone brought the services in, with no waiting in between.
    ASSERT_EQ(made_.size(), 1u);
    TestServices &services = *made_.front();
    ASSERT_EQ(http.countOf(QStringLiteral("bet")), 1);
    ASSERT_EQ(services.witness.rows.size(), 1u);
    EXPECT_EQ(services.witness.rows.front().verb, QStringLiteral("bet"));
    // A single 0 says that the bet's row was in the journal while no bet had been sent yet.
    EXPECT_EQ(services.witness.betsSentBefore, std::vector<int>{0});

    // The accepted reply ends the sale: it adds the outcome row and prints the receipt, whose code
    // is the reply's unique_id.
    http.replyLastOf(QStringLiteral("bet"), R"({"status":true,"unique_id":"T-1"})");
    EXPECT_EQ(services.witness.rows.size(), 2u) << "the outcome row";
    ASSERT_EQ(services.paper.receipts.size(), 1u) << "the ticket reaches the services' printer";
    EXPECT_EQ(services.paper.receipts.front().code, QStringLiteral("T-1"));

    // Services that are in serve the next sale without being made again.
    board_->stake(5, 20);
    buy().tap();
    EXPECT_EQ(http.countOf(QStringLiteral("bet")), 2);
    // Two rows from the first sale and one for the second bet, which has no answer yet and so no
    // outcome row.
    EXPECT_EQ(services.witness.rows.size(), 3u);
    EXPECT_EQ(made_.size(), 1u);
}

// The layout names become part of the test names, so they must differ and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Wheels, EarlyPurchase, ::testing::Values(&fortuneGame(), &jokerGame()),
                         [](const auto &info) { return info.param->layout.toStdString(); });

}  // namespace
}  // namespace terminal::wheel::testing
