#include "triple/draw_display.h"

#include "platform/display/element.h"

#include <QColor>

namespace terminal::triple {

using display::Element;

namespace {

constexpr int kBannerWaitLook = 21;
constexpr qreal kBackdropLookScale = 0.25;
constexpr int kHubRestLook = 1, kHubFirstTurnLook = 2;

QString points(net::Money money)
{
    return money.toPlainString();
}

}  // namespace

// A multiplier up to kNoBonus gives N; above it, 3 gives 3x.
QString bonusText(int multiplier)
{
    return multiplier > kNoBonus ? QString::number(multiplier) + u'x' : QStringLiteral("N");
}

DrawDisplay::DrawDisplay(Element &root, platform::Clock &clock) : root_(root), clock_(clock), warmer_(clock)
{
    holder_ = &root.at(QStringLiteral("zoom_holder"));
    rim_ = &holder_->at(QStringLiteral("wheel_gold"));
    backdrop_ = &root.at(QStringLiteral("zoom_bg"));
    backdrop2_ = &root.at(QStringLiteral("zoom_bg2"));
    // The backdrops only darken the screen around the zoomed wheels: the
    // buttons the spin's end enables beneath them still take presses.
    for (Element *backdrop : {backdrop_, backdrop2_}) {
        backdrop->setAcceptedMouseButtons(Qt::NoButton);
        backdrop->setAcceptHoverEvents(false);
    }
    // Soft gradients and faint rays only: resampled from a sixteenth of the
    // pixels, the backdrop looks the same.
    backdrop_->setLookScale(kBackdropLookScale);
    for (int w = 0; w < kWheels; ++w)
        wheels_[size_t(w)] = &holder_->at(QStringLiteral("tripple_wheel%1").arg(w + 1));
    // The wheels are concentric discs, each inner one drawn over the middle
    // of the one around it: a turning wheel is drawn only where it shows.
    for (int w = 0; w < kWheels; ++w) {
        Element &wheel = *wheels_[size_t(w)];
        const Element *inner = w + 1 < kWheels ? wheels_[size_t(w + 1)] : nullptr;
        wheel.setRoundTurn(inner ? inner->size().width() / wheel.size().width() : 0.0);
    }
    hub_ = &holder_->at(QStringLiteral("tripple_hub"));
    centre_ = &holder_->at(QStringLiteral("tripleCenter"));
    // A bonus without a look of its own is written on the bare dome, as the
    // looks write theirs.
    centre_->setTextStyle({QStringLiteral("Arial"), 26, true, QColor(0xfff6dc)});
    resultBox_ = &holder_->at(QStringLiteral("winnerBox"));
    resultText_ = &resultBox_->at(QStringLiteral("main/main_txt"));
    winDigits_ = &holder_->at(QStringLiteral("tripleWinningAnimation"));
    tripleNo_ = &winDigits_->at(QStringLiteral("tripleNo"));
    doubleNo_ = &winDigits_->at(QStringLiteral("doubleNo"));
    singleNo_ = &winDigits_->at(QStringLiteral("singleNo"));
    banner_ = &root.at(QStringLiteral("noMorePlayTriple"));
    info_ = &root.at(QStringLiteral("tripple_info_txt"));
    clock_text_ = &root.at(QStringLiteral("tripple_time_txt"));
    popup_ = &root.at(QStringLiteral("youWin_PopUp"));
    wonTxt_ = &popup_->at(QStringLiteral("wonTxt"));
    singleWinTxt_ = &popup_->at(QStringLiteral("singleWinTxt"));
    doubleWinTxt_ = &popup_->at(QStringLiteral("doubleWinTxt"));
    tripleWinTxt_ = &popup_->at(QStringLiteral("tripleWinTxt"));
    // The next "start_timer" often comes during the spin, before the popup
    // shows; a tap puts it away, so it never keeps the board from the agent
    // for a whole draw.
    popup_->arm(display::PointerEvent::Tap, [this] { hideWinPopup(); });
    networkError_ = &root.at(QStringLiteral("network_error"));
    const std::array<QString, 4> rows{QStringLiteral("tripple_hst_"), QStringLiteral("double_hst_"),
                                      QStringLiteral("single_hst_"), QStringLiteral("hstb_")};
    for (size_t r = 0; r < rows.size(); ++r)
        for (int i = 0; i < kHistoryPlaces; ++i)
            strip_[r][size_t(i)] = &root.at(rows[r] + QString::number(i));
}

void DrawDisplay::reset()
{
    hideWinPopup();
    hideWinningDigits();
    hub_->stopLooks(kHubRestLook);
    hub_->hide();
    hideCentre();
    resultText_->setText(QString());
    for (auto &row : strip_)
        for (Element *place : row)
            place->setText(QString());
    networkError_->hide();
    hideBanner();
    setZoomed(false);
}

// The holder turns and scales about its centre, which stands at one of two places.
void DrawDisplay::setZoomed(bool zoomedIn)
{
    backdrop_->setVisible(zoomedIn);
    backdrop2_->setVisible(zoomedIn);
    rim_->setVisible(!zoomedIn);
    // Hidden for the whole of the zoom: its picture need not stay meanwhile.
    if (zoomedIn)
        rim_->releaseLooks();
    // Out of the zoom the wheels are drawn from their zoomed rasters: one
    // set of wheel pictures in memory, not two.
    for (Element *wheel : wheels_)
        wheel->setLookScale(zoomedIn ? 1.0 : kInScale);
    const QPointF centre = QRectF(QPointF(), holder_->size()).center();
    holder_->setTransformOriginPoint(centre);
    holder_->setScale(zoomedIn ? kInScale : 1.0);
    const QPointF target = zoomedIn ? kInCentre : kOutCentre;
    const QPointF inParent = holder_->parentItem() ? holder_->parentItem()->mapFromScene(target) : target;
    holder_->setPos(inParent - centre);
}

void DrawDisplay::prepareZoom()
{
    // Out of the zoom a wheel's look is drawn at the zoomed raster's size
    // (setLookScale), so the size it would draw now is the zoom's.
    for (Element *wheel : wheels_)
        warmer_.warm(*wheel);
    for (Element *look : {backdrop_, backdrop2_})
        warmer_.warm(*look, 1);
    warmer_.warmAll(*banner_);
}

void DrawDisplay::prepareZoomOut()
{
    warmer_.warm(*rim_, 1, 1 / kInScale);
    if (winDigits_->isVisible())
        warmer_.warm(*winDigits_, winDigits_->lookCount(), 1 / kInScale);
}

void DrawDisplay::setAngles(const WheelAngles &angles)
{
    for (int w = 0; w < kWheels; ++w)
        wheels_[size_t(w)]->setTurn(angles.degrees[size_t(w)]);
}

WheelAngles DrawDisplay::angles() const
{
    WheelAngles a;
    for (int w = 0; w < kWheels; ++w)
        a.degrees[size_t(w)] = wheels_[size_t(w)]->turn();
    return a;
}

void DrawDisplay::restWheels(const Digits &digits)
{
    // The digits run from the outer wheel inward: for 472, wheel 0 rests at 4, wheel 1 at 7 and
    // wheel 2 at 2.
    setAngles({{restAngle(0, digits.hundreds), restAngle(1, digits.tens), restAngle(2, digits.units)}});
}

void DrawDisplay::hubTurning()
{
    hub_->show();
    // The animation starts at look 2, because look 1 is the hub at rest.
    hub_->playLooks(clock_, kHubFirstTurnLook, hub_->lookCount(), kAnimationFrameMs, true);
}

void DrawDisplay::hubAtRest()
{
    hub_->show();
    hub_->stopLooks(kHubRestLook);
}

void DrawDisplay::showCentre(int multiplier)
{
    centre_->show();
    const int bare = centre_->lookCount();
    const bool ownLook = multiplier < bare;
    centre_->setLook(ownLook ? qMax(multiplier, kNoBonus) : bare);
    centre_->setText(ownLook ? QString() : bonusText(multiplier));
}

void DrawDisplay::hideCentre()
{
    centre_->hide();
}

void DrawDisplay::showResult(const QString &digits)
{
    resultText_->setText(digits);
    resultBox_->playLooks(clock_, 1, resultBox_->lookCount(), kAnimationFrameMs, false);
}

void DrawDisplay::showWinningDigits(const Digits &digits)
{
    tripleNo_->setText(QString::number(digits.hundreds));
    doubleNo_->setText(QString::number(digits.tens));
    singleNo_->setText(QString::number(digits.units));
    winDigits_->show();
    winDigits_->playLooks(clock_, 1, winDigits_->lookCount(), kAnimationFrameMs, false);
}

void DrawDisplay::hideWinningDigits()
{
    winDigits_->stopLooks(1);
    winDigits_->hide();
    // Ten frames of the animation, shown a few seconds a draw: not kept
    // while the wheels are out of the zoom and grow their pictures.
    winDigits_->releaseLooks();
    tripleNo_->setText(QString());
    doubleNo_->setText(QString());
    singleNo_->setText(QString());
}

void DrawDisplay::showStrip(const History &history, bool withBonus)
{
    for (int i = 0; i < kHistoryPlaces; ++i) {
        // An empty place is skipped, not blanked, so it keeps its text until a reset.
        if (history.isEmpty(i))
            continue;
        const Digits d = Digits::of(history.numbers[size_t(i)]);
        strip_[0][size_t(i)]->setText(QString::number(d.hundreds));
        strip_[1][size_t(i)]->setText(QString::number(d.tens));
        strip_[2][size_t(i)]->setText(QString::number(d.units));
        // Without withBonus the bonus row keeps what it had, so the digits can be rewritten alone.
        if (withBonus)
            strip_[3][size_t(i)]->setText(bonusText(history.bonuses[size_t(i)]));
    }
}

void DrawDisplay::showBanner(bool heldAtWaitStep)
{
    banner_->show();
    // Held at the wait step, the banner stands still at look 21, or at its last look if it has
    // fewer. Otherwise it plays from look 1 at half the usual frame time, unless it is already
    // playing, so repeated calls do not restart it.
    if (heldAtWaitStep)
        banner_->stopLooks(qMin(kBannerWaitLook, banner_->lookCount()));
    else if (!banner_->isPlayingLooks())
        banner_->playLooks(clock_, 1, banner_->lookCount(), kAnimationFrameMs / 2, false);
}

void DrawDisplay::hideBanner()
{
    const bool shown = banner_->isVisible();
    banner_->stopLooks(1);
    banner_->hide();
    // Shown again at the next close, made ready a tick before it.
    if (shown)
        banner_->releaseLooks();
}

void DrawDisplay::setInfoText(const QString &text)
{
    info_->setText(text);
}

void DrawDisplay::setClockText(const QString &text)
{
    clock_text_->setText(text);
}

void DrawDisplay::setClockColour(QRgb colour)
{
    clock_text_->setTextColor(QColor::fromRgb(colour));
}

void DrawDisplay::showWinPopup(net::Money win, net::Money single, net::Money ending, net::Money triple)
{
    wonTxt_->setText(points(win));
    singleWinTxt_->setText(points(single));
    doubleWinTxt_->setText(points(ending));
    tripleWinTxt_->setText(points(triple));
    // Shown once the four amounts are in place; a tap, a reset or hideWinPopup puts it away.
    popup_->show();
}

void DrawDisplay::hideWinPopup()
{
    popup_->hide();
}

void DrawDisplay::showNetworkError()
{
    // The message stays up until reset hides it.
    networkError_->show();
}

}  // namespace terminal::triple
