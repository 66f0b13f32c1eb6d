/*
 * Drives the real terminal with scripted HTTP replies, hand-fed socket messages and a staged
 * clock, so a probe can take it from the lobby through a draw. The constructor leaves the lobby
 * showing. From there the path is enterTriple(), layStakes(), runToSpin(), then frame() until it
 * returns false. pass() moves the clock and settles as it goes, while frame() moves it alone. A
 * step that finds the terminal in the wrong state ends the process.
 */
#include "staged_triple.h"

#include "app/terminal_wiring.h"
#include "platform/display/element.h"
#include "platform/display/look_disk_cache.h"
#include "platform/display/look_renderer.h"
#include "triple/triple_screen.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace terminal::bench {

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "staged Triple: %s\n", what);
    std::exit(1);
}

}  // namespace

// The digits are split by division: 407 gives 4, 0 and 7, and 42 gives 0, 4 and 2. The undivided
// number also closes the history list.
QByteArray angleNo(int number)
{
    return QStringLiteral(R"({"messsage":"angle_no","value_triple":%1,"value_double":%2,"value_single":%3,
        "winamount":90,"singleWin":90,"doubleWin":0,"tripleWin":0,"triple_center_position":2,
        "historyapk":[1,2,3,4,5,6,7,8,9,%4],"historyB":[1,1,1,1,1,1,1,1,1,2]})")
        .arg(number / 100).arg(number / 10 % 10).arg(number % 10).arg(number)
        .toUtf8();
}

// terminal_ is built from staged_.ports(), so staged_ must stay declared before it; it is then
// also destroyed after it, as is the cache folder.
StagedTriple::StagedTriple(bool diskCache, const QString &cacheFolder)
    : terminal_(staged_.ports(),
                shell::Settings{QStringLiteral("http://127.0.0.1:18480"), QStringLiteral("127.0.0.1")})
{
    staged_.clock.setPacesByMachineTime(true);  // what is measured is this machine's pacing
    if (diskCache)
        terminal_.looks().setDiskCache(
            std::make_unique<display::LookDiskCache>(cacheFolder.isEmpty() ? cacheFolder_.path() : cacheFolder));
    app::registerScreens(terminal_);
    terminal_.start();
    // The session is filled in directly, so no login reply has to be staged.
    shell::Session &session = terminal_.session();
    session.userName = QStringLiteral("maya.ortiz");
    session.apiToken = QStringLiteral("demo-token");
    session.balance.set(net::Money::points(12500));
    for (auto game : {shell::ScreenId::Triple, shell::ScreenId::Fortune})
        session.setEnabled(game, true);
    // The replies must be in place before toLobby(), whose settle() delivers them.
    staged_.http.setReply(QStringLiteral("credit"), R"({"status":true,"credit":"12500"})");
    staged_.http.setReply(QStringLiteral("init"), R"({"status":true,"credit":"12500","play_id":512})");
    staged_.http.setReply(QStringLiteral("index"), "ok");
    staged_.http.setReply(QStringLiteral("start"),
                          R"({"status":true,"credit":"12500.5","bonus":1,"history_bonus":[],"game_play":700,
        "next_draw":"2026-12-22 13:05:00","fortune_time":0,"win_position":3,"fortune_history":[]})");
    toLobby();
}

void StagedTriple::toLobby()
{
    terminal_.switchTo(shell::ScreenId::Lobby);
    settle();
}

void StagedTriple::settle()
{
    // Replies go first, so that events they post are processed in the same call.
    staged_.http.deliver();
    QCoreApplication::processEvents();
}

// The icon is looked up under the current screen's root, so the lobby must be showing.
void StagedTriple::enter(const char *icon)
{
    terminal_.screen()->root().at(QLatin1String(icon)).press();
    settle();
}

void StagedTriple::enterTriple()
{
    enter("Tavrel_Hollin");
    joinTriple();
}

void StagedTriple::joinTriple()
{
    if (!terminal_.isCurrent(shell::ScreenId::Triple) || !staged_.sockets.last())
        fail("the Triple screen did not open");
    // The socket is accepted before it carries a message. The last values 1, 4 and 6 agree with
    // 146, the newest history entry.
    staged_.sockets.last()->accept();
    staged_.sockets.last()->deliver(R"({"messsage":"initial_start","last_trip_value":1,"last_doub_value":4,
        "last_sing_value":6,"time_left":20,"historyapk":[1,2,3,4,5,6,7,8,9,146],"historyB":[]})");
}

display::Element &StagedTriple::at(const QString &path)
{
    return terminal_.screen()->root().at(path);
}

// The cast is unchecked: call this while Triple is the current screen, as joinTriple() makes sure.
triple::TripleScreen &StagedTriple::screen()
{
    return static_cast<triple::TripleScreen &>(*terminal_.screen());
}

// The steps capture this, so the list must not outlive the object. Their order matters: the bar
// copies pressed later lie inside the window opened before.
std::vector<StagedTriple::StakeStep> StagedTriple::stakeSteps()
{
    const auto press = [this](const char *path) { at(QLatin1String(path)).press(); };
    return {
        {[=] { press("singleBar"); }, 1100},
        {[this] {
             at(QStringLiteral("tripple_fun_coin_10")).tap();
             at(QStringLiteral("single_window/single_7")).tap();
         },
         0},
        {[=] { press("single_window/doubleBar_copy"); }, 1100},
        {[=] {
             press("double_window/tripple_row_4");
             press("double_window/tripleBar_copy");
         },
         1100},
        {[=] { press("tripple_window/tripleRand_100"); }, 0},
    };
}

void StagedTriple::layStakes()
{
    for (const StakeStep &step : stakeSteps()) {
        step.gestures();
        pass(step.waitMs);
    }
}

// Settling after every slice lets a reply asked for by a timer arrive near its time instead of at
// the end. 250 ms runs as 100, 100 and 50; 0 does nothing, not even settle.
void StagedTriple::pass(qint64 ms)
{
    for (qint64 done = 0; done < ms; done += 100) {
        staged_.clock.advance(std::min<qint64>(100, ms - done));
        settle();
    }
}

void StagedTriple::startDraw()
{
    staged_.sockets.last()->deliver(R"({"messsage":"start_timer","last_trip_value":1,"last_doub_value":4,
        "last_sing_value":6,"historyapk":[1,2,3,4,5,6,7,8,9,146],"historyB":[]})");
}

void StagedTriple::runToSpin(int number)
{
    startDraw();
    // With 20 s remaining this passes 18 s, so the result arrives with 2 s to go.
    pass(qint64(screen().feed().remaining() - 2) * 1000);
    staged_.sockets.last()->deliver(angleNo(number));
    pass(2000);
    if (screen().feed().phase() != triple::DrawFeed::Phase::Landing)
        fail("the landing spin did not start");
}

// The frame that ends the spin returns false but has been run, so a caller counting frames must
// include it.
bool StagedTriple::frame()
{
    staged_.clock.advance(platform::Clock::kFrameIntervalMs);
    return screen().feed().phase() == triple::DrawFeed::Phase::Landing;
}

}  // namespace terminal::bench
