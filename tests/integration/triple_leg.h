#pragma once

// The Triple game as an agent plays it from the lobby on the live terminal:
// the screen pointed at the stand-in's socket and bet post, its board
// reached through the window bars, one stake on each window, and the
// network-error popup that takes the agent back to the lobby.

#include "live_terminal.h"

#include "triple/draw_feed.h"
#include "triple/triple_screen.h"

#include <functional>

namespace terminal::integration {

// One stake on every window: 10 on a units digit, 2 on an ending, 5 on a number.
struct TripleStake {
    int single;
    int ending;
    int number;
    static constexpr int kSingle = 10, kEnding = 2, kNumber = 5;
    static constexpr int kTotal = kSingle + kEnding + kNumber;

    // What the stake wins on a drawn number, by the game's payouts.
    qint64 winOn(int result, int multiplier) const;
};

inline constexpr int kTripleLandingFrames = 151;

// `ms` rounded up to whole seconds (see triple_leg.cpp).
qint64 wholeSeconds(qint64 ms);

class TripleLeg {
public:
    using Advance = std::function<bool(qint64 ms)>;
    TripleLeg(shell::Terminal &terminal, standin::Standin &standin, Advance advance)
        : terminal_(terminal), standin_(standin), advance_(std::move(advance))
    {
    }

    // The session's game-server ports, as login would have set them for this stand-in.
    void pointAtStandin();
    // Presses the lobby's icon; the screen opens at once on the session's ports.
    void pressIcon();
    // Waits (in real time) for the socket's "initial_start": until it is
    // read, moving the clocks would leave the screen's countdown behind.
    void awaitClock();
    bool inGame() const { return terminal_.isCurrent(shell::ScreenId::Triple); }
    triple::TripleScreen &screen() const { return static_cast<triple::TripleScreen &>(*terminal_.screen()); }
    const triple::DrawFeed &feed() const { return screen().feed(); }
    triple::DrawFeed::Phase phase() const { return feed().phase(); }
    bool networkErrorShown() const;
    bool winPopupShown() const;
    // Presses the network-error popup: back to the lobby.
    void dismissNetworkError();
    // The balance the screen shows, and the books' figure in the same form.
    QString shownBalance() const;
    QString booksShown(qint64 uid) const;
    // The stand-in's draw now running.
    qint64 drawNow() const;

    // Lays the stake through the three windows (each slides in for a second).
    void lay(const TripleStake &stake);
    // From betting to the next draw's board: through the post, the result,
    // the countdown's end, the next draw's clock and the landing spin.
    // Stops early, returning, when the screen leaves the draw (network error).
    void toTheNextDraw();

private:
    void openWindow(const QString &bar);
    void tap(const QString &path);

    shell::Terminal &terminal_;
    standin::Standin &standin_;
    Advance advance_;
};

}  // namespace terminal::integration
