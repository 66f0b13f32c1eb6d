/*
 * Turns the calls the draw cycle makes on its screen into lines of text, appended in call order to
 * one shared list, so a test can compare whole sequences, slice them or count entries. A call that
 * carries a value puts it at the end of its line: a spin to position 4 becomes "spin 4". Nothing
 * here answers a call or runs a timer, so the test has to play the ticks, replies and delays
 * itself.
 */
#pragma once

#include "wheel/wheel_draw_cycle.h"

#include <QStringList>

namespace terminal::wheel {

// Logs every step the wheel draw cycle asks of the screen as a line of text.
class RecordingCycleOutput : public WheelDrawCycleOutput {
public:
    QStringList log;

    void setClock(int remaining) override { log << QStringLiteral("clock %1").arg(remaining); }
    // Leaves no entry, so a sequence compared in full does not depend on this call.
    void secondPassed(int) override {}
    void restartCountdown(int ticks) override { log << QStringLiteral("countdown %1").arg(ticks); }
    void stopCountdown() override { log << "stop countdown"; }
    void sendTimeRequest() override { log << "time"; }
    void openBetting() override { log << "open"; }
    void closeBetting() override { log << "close"; }
    void announceBetting() override { log << "place your bets"; }
    void noMoreBets() override { log << "no more bets"; }
    void showMessage(const QString &text) override { log << "message " + text; }
    void sendTicket() override { log << "bet"; }
    void ticketLeaving() override { log << "ticket leaving"; }
    void acceptTicket(const QString &id) override { log << "accepted " + id; }
    void setWheelZoomed(bool in) override { log << (in ? "zoom in" : "zoom out"); }
    void sendResultRequest() override { log << "win"; }
    void startPollDelay() override { log << "poll delay"; }
    void stopPollDelay() override { log << "stop poll delay"; }
    void storeResult(const DrawResult &r) override { log << QStringLiteral("store %1").arg(r.position); }
    void startSpin(const DrawResult &r) override { log << QStringLiteral("spin %1").arg(r.position); }
    void stopSpin() override { log << "stop spin"; }
    void showDraw(const DrawResult &r) override { log << QStringLiteral("show draw %1").arg(r.position); }
    void emptyBoard() override { log << "empty board"; }
    void startRestartDelay() override { log << "restart delay"; }
    void stopRestartDelay() override { log << "stop restart delay"; }
    void exitTo(WheelExit exit) override { log << (exit == WheelExit::Login ? "exit login" : "exit lobby"); }

    // Matches a whole entry: "zoom" does not find "zoom in".
    bool has(const QString &entry) const { return log.contains(entry); }
    // Matches whole entries too, so "spin 1" does not count a "spin 11".
    int count(const QString &entry) const { return int(log.count(entry)); }
    // Entries whose text begins with `prefix`.
    int countStarting(const QString &prefix) const
    {
        int n = 0;
        // The bool adds 1 for a match and 0 otherwise.
        for (const QString &entry : log)
            n += entry.startsWith(prefix);
        return n;
    }
};

}  // namespace terminal::wheel
