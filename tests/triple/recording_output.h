/*
 * Stands in for the screen on the far side of the draw feed: a call made through DrawFeedOutput is
 * appended to `log` as one line of text, in call order, with its argument or a part of it. A test
 * can then compare the whole `log`, or ask has() and count() about single entries. Nothing is
 * drawn, timed or sent. Two calls also answer the feed, postBets() and refusePostedStake(), with
 * values set beforehand in the public fields.
 */
#pragma once

#include "platform/qt/qt_sound_player.h"
#include "triple/draw_feed.h"

#include <QStringList>

namespace terminal::triple {

// Logs every step the draw feed asks of the screen as a line of text.
class RecordingOutput : public DrawFeedOutput {
public:
    QStringList log;
    // The answer of refusePostedStake(); a test clears it to play a post that held no stake.
    bool postCarriedStakes = true;
    std::optional<QString> postRefusal;  // why the post could not leave

    void startCountdown(int ticks) override { log << QStringLiteral("countdown %1").arg(ticks); }
    void stopCountdown() override { log << "stop countdown"; }
    void startWaitLimit() override { log << "wait limit"; }
    void stopWaitLimit() override { log << "stop wait limit"; }
    void openBetting(bool resetButtons) override { log << (resetButtons ? "open" : "open keeping buttons"); }
    void offerPreviousBet() override { log << "offer previous"; }
    void prepareToClose() override { log << "prepare close"; }
    void closeBetting() override { log << "close"; }
    std::optional<QString> postBets() override
    {
        // Logged before the answer is given, so a post that could not leave has its entry too.
        log << "post";
        return postRefusal;
    }
    bool refusePostedStake() override
    {
        log << "refuse stake";
        return postCarriedStakes;
    }
    void beginDraw() override { log << "begin draw"; }
    void setWheelZoomed(bool in) override { log << (in ? "zoom in" : "zoom out"); }
    void showBanner(bool held) override { log << (held ? "banner held" : "banner"); }
    void hideBanner() override { log << "hide banner"; }
    void setInfoText(const QString &text) override { log << "info " + text; }
    void setClockText(const QString &text) override { log << "clock " + text; }
    // Hexadecimal with the alpha byte first: an opaque FA2A05 is logged as "colour fffa2a05".
    void setClockColour(QRgb colour) override { log << "colour " + QString::number(colour, 16); }
    void play(Cue cue) override { log << "cue " + platform::QtSoundPlayer::fileName(soundCueOf(cue)); }
    void hideInfoPage() override { log << "hide info"; }
    void showHistory(const History &h, const Digits &last) override
    {
        // Place 9 holds the newest draw; a difference in the other places does not show in the
        // log.
        log << QStringLiteral("history %1 rest %2").arg(h.numbers[9]).arg(last.number());
    }
    void rewriteHistoryDigits(const History &h) override { log << QStringLiteral("history digits %1").arg(h.numbers[9]); }
    void restWheels(const Digits &last) override { log << QStringLiteral("rest %1").arg(last.number()); }
    void beginWait() override { log << "begin wait"; }
    void startFreeSpin() override { log << "free spin"; }
    void stopFreeSpin() override { log << "stop free spin"; }
    void startLandingSpin(const AngleNo &r) override { log << QStringLiteral("landing %1").arg(r.result.number()); }
    void endDraw(const AngleNo &r) override { log << QStringLiteral("end draw %1").arg(r.result.number()); }
    void showWinningCells(const AngleNo &r) override { log << QStringLiteral("winning cells %1").arg(r.result.number()); }
    void sendInit() override { log << "init"; }
    void setBalance(net::Money b) override { log << "balance " + b.toPlainString(); }
    void stopOnNetworkError() override { log << "network error"; }

    // Compares whole entries: "banner" does not match "banner held".
    bool has(const QString &entry) const { return log.contains(entry); }
    int count(const QString &entry) const { return int(log.count(entry)); }
};

}  // namespace terminal::triple
