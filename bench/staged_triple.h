#pragma once

#include "app/screenshot/staged_platform.h"
#include "shell/terminal.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace terminal::display {
class Element;
class Stage;
}  // namespace terminal::display
namespace terminal::triple {
class TripleScreen;
}

namespace terminal::bench {

// The game server's result of a draw landing on `number` (0..999).
QByteArray angleNo(int number);

// The real terminal on the staged platform, in the lobby, signed in, with
// Triple and Fortune enabled.
class StagedTriple {
public:
    // With `diskCache`, rendered looks are kept in a disk cache too, as the
    // installed terminal keeps them: in `cacheFolder` if given (a later run
    // reads what an earlier one rendered), else in a folder of its own.
    explicit StagedTriple(bool diskCache = false, const QString &cacheFolder = {});

    void toLobby();
    // Replies delivered and the events they set off processed.
    void settle();
    // The lobby's icon pressed, the replies in: the game's screen.
    void enter(const char *icon);
    // Into Triple, its socket connected and the draw under way joined.
    void enterTriple();
    // The Triple screen's socket taken and the draw under way joined.
    void joinTriple();
    display::Element &at(const QString &path);
    triple::TripleScreen &screen();

    // Stakes on every window, as an agent lays them: each step's gestures,
    // then the wait before the next (a window sliding in).
    struct StakeStep {
        std::function<void()> gestures;
        qint64 waitMs;
    };
    std::vector<StakeStep> stakeSteps();
    void layStakes();

    void pass(qint64 ms);
    // The game server's start of a new draw.
    void startDraw();
    // A new draw begins; its result comes at 2 s; on to the countdown's end.
    void runToSpin(int number);
    // One display frame of virtual time; false once the spin has ended.
    bool frame();

    display::Stage &stage() { return terminal_.stage(); }
    shell::Terminal &terminal() { return terminal_; }
    app::StagedPlatform &platform() { return staged_; }

private:
    QTemporaryDir cacheFolder_;
    app::StagedPlatform staged_;
    shell::Terminal terminal_;
};

}  // namespace terminal::bench
