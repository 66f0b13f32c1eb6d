#pragma once

#include "net/money.h"
#include "platform/display/look_warmer.h"
#include "triple/feed_message.h"
#include "triple/landing_spin.h"

#include <QPointF>
#include <QRgb>
#include <QString>

#include <array>

namespace terminal::display {
class Element;
}
namespace terminal::platform {
class Clock;
}

namespace terminal::triple {

// The draw on screen: the wheel holder with its three wheels, hub, bonus
// centre, result box and winning digits; the zoom and its backdrops; the
// history strip; the clock, info text, banner and popups. It shows what it
// is told and decides nothing.
class DrawDisplay {
public:
    // Where the holder's centre stands and its scale, zoomed out and in.
    static constexpr QPointF kOutCentre{635, 377}, kInCentre{683, 390};
    static constexpr double kInScale = 1.15;
    static constexpr int kAnimationFrameMs = 100;

    DrawDisplay(display::Element &root, platform::Clock &clock);

    // Entering: popups, digits, hub and centre hidden, texts and strip empty.
    void reset();

    void setZoomed(bool zoomedIn);
    // Renders what the zoom shows and has let go of (the wheels at rest keep
    // pictures, not rasters), a band a frame, so the close only copies it.
    void prepareZoom();
    // The same for the way out of the zoom: the rim and the winning digits
    // as they are drawn once the holder is back at its own scale.
    void prepareZoomOut();
    void setAngles(const WheelAngles &angles);
    WheelAngles angles() const;
    void restWheels(const Digits &digits);

    // The hub: hidden until the first history; turning while the wheels do.
    void hubTurning();
    void hubAtRest();
    // The bonus centre at a multiplier's look (1: no bonus), or hidden.
    void showCentre(int multiplier);
    void hideCentre();
    // The result box, replayed from its start each time it is set.
    void showResult(const QString &digits);
    void showWinningDigits(const Digits &digits);
    void hideWinningDigits();

    // The strip: every place that is not empty; the bonus row too unless
    // only the digits are rewritten.
    void showStrip(const History &history, bool withBonus);

    void showBanner(bool heldAtWaitStep);
    void hideBanner();
    void setInfoText(const QString &text);
    void setClockText(const QString &text);
    void setClockColour(QRgb colour);

    void showWinPopup(net::Money win, net::Money single, net::Money ending, net::Money triple);
    void hideWinPopup();
    void showNetworkError();

    display::Element &networkError() const { return *networkError_; }

private:
    display::Element &root_;
    platform::Clock &clock_;
    display::LookWarmer warmer_;
    display::Element *holder_, *rim_, *backdrop_, *backdrop2_;
    std::array<display::Element *, kWheels> wheels_;
    display::Element *hub_, *centre_, *resultBox_, *resultText_;
    display::Element *winDigits_, *tripleNo_, *doubleNo_, *singleNo_;
    display::Element *banner_, *info_, *clock_text_;
    display::Element *popup_, *wonTxt_, *singleWinTxt_, *doubleWinTxt_, *tripleWinTxt_;
    display::Element *networkError_;
    std::array<std::array<display::Element *, kHistoryPlaces>, 4> strip_{};  // hundreds, tens, units, bonus
};

// "N" for a draw without a bonus, else the multiplier and "x".
QString bonusText(int multiplier);

}  // namespace terminal::triple
