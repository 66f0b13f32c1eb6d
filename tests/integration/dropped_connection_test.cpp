// A connection the server drops after reading the request, with no reply:
// the real HTTP adapter against the stand-in. Each dropped send is one
// request on the wire and one failure on the screen; the next send is
// answered as usual, and the balance follows the stand-in's books.

#include "live_terminal.h"

#include "net/api_client.h"
#include "platform/display/element.h"
#include "platform/sound_cue.h"
#include "wheel/fortune/fortune_game.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"

namespace terminal::integration {
namespace {

using display::PointerEvent;
using shell::ScreenId;

const QString kFortuneIcon = QStringLiteral("Tavrel_Zindo2");
const QList<int> kTicketStakes{0, 0, 0, 10, 0, 0, 0, 20, 0, 0};  // 10 on 3, 20 on 7

// Declared ahead because DropCase holds pointers to this class's methods, while the class needs
// DropCase as its parameter type.
class DroppedConnection;

struct DropCase {
    const char *name;
    const char *verb;
    int drops;  // consecutive requests of the verb whose connection is dropped
    void (DroppedConnection::*play)();
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const DropCase &c, std::ostream *os) { *os << c.name; }

class DroppedConnection : public LiveTerminalTest, public ::testing::WithParamInterface<DropCase> {
public:
    // The plays are public so that the case table, outside the class, can take their addresses.
    void loginDropped();
    void betDropped();
    void winDropped();
    void winDroppedUntilTheAttemptsRunOut();
    void takeDropped();

protected:
    const wheel::WheelGame &fortune() const { return wheel::fortune::fortuneGame(); }
    QString verb() const { return QString::fromLatin1(GetParam().verb); }
    int onWire() { return standin().apiRequests(verb()); }
    int sent() { return client().http.count(verb()); }
    // Arms the fault for the case's own verb, so it must come just before the action that sends
    // it; requests of other verbs are answered as usual.
    void dropNext() { standin().faults().inject(verb(), standin::Fault::dropBeforeReply(), GetParam().drops); }
    net::Money books() { return booksBalance(kPlayer.uid); }
    int remaining() { return fortune().state(terminal()).countdown.remaining(); }
    QList<const standin::Ticket *> tickets()
    {
        return standin().books().tickets(*standin().books().agent(kPlayer.uid), standin::Game::Fortune, kTestDay,
                                         kTestDay);
    }

    // A failed ASSERT in this or the other helpers returns from the helper only; the play that
    // called it goes on to its own checks.
    void signIn()
    {
        openLoginForm();
        submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
        ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    }
    void enterFortune()
    {
        ASSERT_TRUE(el(kFortuneIcon).press());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(terminal().isCurrent(fortune().screen));
    }
    // 10 on 3 and 20 on 7, then buy.
    void buyTicket()
    {
        ASSERT_TRUE(el(QStringLiteral("fortune_coin_10")).tap());
        // The chosen coin stays in hand, so each press adds 10: one on 3 and two on 7 give the
        // stakes of kTicketStakes, 30 in all.
        for (const char *position : {"fortune2_bet3", "fortune2_bet7", "fortune2_bet7"}) {
            ASSERT_TRUE(el(QString::fromLatin1(position)).press());
            el(QString::fromLatin1(position)).release();
        }
        ASSERT_TRUE(el(fortune().names.buy).tap());
        ASSERT_TRUE(settle());
    }
};

void DroppedConnection::loginDropped()
{
    openLoginForm();
    dropNext();
    submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
    EXPECT_TRUE(terminal().isCurrent(ScreenId::Login));
    EXPECT_EQ(el(QStringLiteral("error_txt")).text(), QStringLiteral("Network Error!!!"));
    // One request, although it failed: neither the screen nor the adapter may repeat a login by
    // itself.
    EXPECT_EQ(onWire(), 1);

    // Submit is armed again; the next login is answered.
    submitLogin(QString::fromUtf8(kPlayer.user), QString::fromUtf8(kPlayer.password), false);
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << el(QStringLiteral("error_txt")).text().toStdString();
    EXPECT_EQ(onWire(), 2);
    EXPECT_EQ(el(QStringLiteral("balance_txt")).text(), books().toPlainString());
    const QList<QUrl> &sent = client().http.addresses();
    ASSERT_GE(sent.size(), 2);
    // The client's first two posts are taken to be the two logins; their queries must differ even
    // though user and password are the same.
    EXPECT_NE(sent[0].query(), sent[1].query()) << "the second login reused the random part";
}

void DroppedConnection::betDropped()
{
    signIn();
    enterFortune();
    dropNext();
    buyTicket();
    EXPECT_EQ(onWire(), 1);
    EXPECT_TRUE(tickets().isEmpty()) << "a ticket was sold for a buy that failed";
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby)) << "the failed buy closes the game";
    EXPECT_EQ(books(), net::Money::points(5000));
    EXPECT_EQ(el(QStringLiteral("balance_txt")).text(), books().toPlainString());

    // The failed buy closed the game, so it is entered again and the stakes are laid anew. Exactly
    // one ticket with exactly these stakes shows that nothing of the first attempt was kept.
    enterFortune();
    buyTicket();
    EXPECT_EQ(onWire(), 2);
    ASSERT_EQ(tickets().size(), 1);
    EXPECT_EQ(tickets().front()->stakes, kTicketStakes);
    EXPECT_EQ(el(fortune().names.message).text(), fortune().acceptedMessage + QString::number(tickets().front()->id));
    // 5000 less the ticket's 10 + 20.
    EXPECT_EQ(books(), net::Money::points(4970));
    EXPECT_EQ(el(fortune().names.balance).text(), books().toFixed2());
}

// The screen sends `win` again at once after a failure, so the dropped one
// and its repeat are both its own sends; none is added below it.
void DroppedConnection::winDropped()
{
    signIn();
    enterFortune();
    buyTicket();
    ASSERT_EQ(tickets().size(), 1);
    // Fixing the result at 3 makes the 10 laid there win at nine times the stake, 90, while the 20
    // on 7 loses.
    ASSERT_EQ(standin().chooseNextResult(standin::Game::Fortune, 3), QString());
    dropNext();
    // Runs the countdown to zero, past the moment the screen asks for the result. advance()
    // settles after each step, so the dropped `win` and its repeat are both finished here.
    ASSERT_TRUE(advance(qint64(remaining()) * 1000));
    EXPECT_TRUE(terminal().isCurrent(fortune().screen));
    EXPECT_TRUE(client().sound.playedCue(fortune().wheelCue)) << "the result never came: the spin did not start";
    // A lower bound, as the play needs only the drop and one repeat; the exact match with the
    // client's own sends is checked in the test body.
    EXPECT_GE(onWire(), 2);
    EXPECT_EQ(standin().books().winOf(*tickets().front()), 10 * 9);
    EXPECT_EQ(el(fortune().names.balance).text(), books().toFixed2());
}

// Five failed sends in a row close the game: five requests on the wire.
void DroppedConnection::winDroppedUntilTheAttemptsRunOut()
{
    signIn();
    enterFortune();
    // No ticket is bought: the screen asks for the result with an empty board too. The case drops
    // five requests, so a sixth would be answered and would show in the count below.
    dropNext();
    ASSERT_TRUE(advance(qint64(remaining()) * 1000));
    EXPECT_EQ(onWire(), 5);
    ASSERT_TRUE(terminal().isCurrent(ScreenId::Lobby));
    EXPECT_EQ(el(QStringLiteral("balance_txt")).text(), books().toPlainString());
}

// No screen sends `take` yet: the claim goes through the client's request
// layer and the real adapter.
void DroppedConnection::takeDropped()
{
    signIn();
    const standin::Ticket *ticket = nullptr;
    // Sold directly in the books, without the bet screen. The pointer leads to the books' own
    // ticket, which is how the later checks of `claimed` see the claim arrive.
    ASSERT_EQ(standin().books().sell(*standin().books().agent(kPlayer.uid), standin::Game::Fortune, kTicketStakes,
                                     &ticket),
              QString());
    ASSERT_EQ(standin().chooseNextResult(standin::Game::Fortune, 3), QString());
    // Runs five seconds past the end of the 120-second draw, so its result is decided. With 30
    // seconds elapsed, this advances 95.
    ASSERT_TRUE(advance(qint64(120 - standin().elapsed(standin::Game::Fortune) + 5) * 1000));
    ASSERT_EQ(standin().books().winOf(*ticket), 10 * 9);
    // Read after the draw, so the only change expected from here on is the claim's 90.
    const net::Money beforeClaim = books();

    struct Outcomes {
        QList<net::ApiReply> replies;
        int failures = 0;
        int unreadable = 0;
    };
    // The three handlers keep a reply, an unreadable reply and a failed send apart, so a drop
    // can't pass for a bad answer. They refer to `outcomes`, so the claim waits for its answer
    // before returning.
    auto claim = [&](Outcomes &outcomes) {
        client().terminal().api().send(net::Verb::Take, net::Form().add(QStringLiteral("unique_id"),
                                                                         QString::number(ticket->id)),
                                       fortune().gameId,
                                       {[&outcomes](const net::ApiReply &reply) { outcomes.replies.append(reply); },
                                        [&outcomes] { ++outcomes.unreadable; }, [&outcomes] { ++outcomes.failures; }});
        return settle();
    };

    dropNext();
    Outcomes dropped;
    ASSERT_TRUE(claim(dropped));
    EXPECT_EQ(dropped.failures, 1);
    EXPECT_TRUE(dropped.replies.isEmpty());
    EXPECT_EQ(dropped.unreadable, 0);
    EXPECT_EQ(onWire(), 1);
    // The dropped claim must leave the ticket open and the books alone; otherwise the second claim
    // would have nothing to pay or would pay twice.
    EXPECT_FALSE(ticket->claimed);
    EXPECT_EQ(books(), beforeClaim);

    Outcomes answered;
    ASSERT_TRUE(claim(answered));
    EXPECT_EQ(answered.failures, 0);
    ASSERT_EQ(answered.replies.size(), 1);
    EXPECT_EQ(answered.replies.front().status(), net::ReplyStatus::True);
    EXPECT_EQ(onWire(), 2);
    EXPECT_TRUE(ticket->claimed);
    EXPECT_EQ(books(), beforeClaim + net::Money::points(90));
    // The credit in the reply must already include the win, as the books do.
    EXPECT_EQ(answered.replies.front().money(QStringLiteral("credit")), books());
}

TEST_P(DroppedConnection, EachSendIsOneRequestAndADropIsOneFailure)
{
    (this->*GetParam().play)();
    EXPECT_EQ(onWire(), sent()) << "requests the stand-in read against requests the client sent";
}

// Each name becomes part of a test name, so it must be unique and hold only letters and digits.
// The number of drops belongs to the play: winFiveTimes expects all five sends to fail.
const DropCase kCases[] = {
    {"login", "login", 1, &DroppedConnection::loginDropped},
    {"bet", "bet", 1, &DroppedConnection::betDropped},
    {"winOnce", "win", 1, &DroppedConnection::winDropped},
    {"winFiveTimes", "win", 5, &DroppedConnection::winDroppedUntilTheAttemptsRunOut},
    {"take", "take", 1, &DroppedConnection::takeDropped},
};

INSTANTIATE_TEST_SUITE_P(Verbs, DroppedConnection, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal::integration
