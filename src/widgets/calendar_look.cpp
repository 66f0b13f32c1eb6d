/*
 * Turns the shared colours into one style sheet for the calendar's controls and pairs font faces
 * with a substitute. The sheet is a template whose numbered places are filled on each call, and
 * its chosen state hangs on a dynamic property that the calendar sets on its day buttons.
 */
#include "widgets/calendar_look.h"

#include <QHash>

namespace terminal::widgets {

namespace {

// Gives the #rrggbb form, so kGold becomes #f5c542. An alpha value would be lost here; the sheet
// writes its translucent colours as rgba() instead.
QString rgb(const QColor &colour)
{
    return colour.name(QColor::HexRgb);
}

// %1 font, %2 navy top, %3 navy bottom, %4 gold, %5 dark gold, %6 cream.
const char kSheet[] = R"(
QPushButton {
  color: black; padding: 0;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffaf0, stop:1 #f1e4c4);
  border: 1px solid %5; border-radius: 4px;
}
QPushButton[chosen="true"] {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff0a8, stop:0.5 %4, stop:1 #e0a92a);
  border: 2px solid #8a6414;
}
QPushButton:disabled {
  color: rgba(0, 0, 0, 50%);
  background: rgba(255, 246, 220, 50%);
  border: 1px solid rgba(200, 150, 30, 50%);
}
QComboBox, QSpinBox {
  font: bold 12px '%1'; color: %6;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);
  border: 1px solid %4; border-radius: 4px;
  padding: 1px 4px 1px 6px; min-height: 18px;
  selection-background-color: %4; selection-color: black;
}
QComboBox { padding-right: 20px; }
QComboBox::drop-down {
  subcontrol-origin: border; subcontrol-position: center right;
  width: 18px; border-left: 1px solid %5;
}
QComboBox::down-arrow, QSpinBox::down-arrow { image: url(:/widgets/looks/arrow_down.svg); width: 8px; height: 6px; }
QSpinBox::up-arrow { image: url(:/widgets/looks/arrow_up.svg); width: 8px; height: 6px; }
QComboBox QAbstractItemView {
  font: bold 12px '%1'; color: %6; background: %3; outline: 0;
  border: 1px solid %4; selection-background-color: %4; selection-color: black;
}
QSpinBox { padding-right: 18px; }
QSpinBox::up-button, QSpinBox::down-button {
  subcontrol-origin: border; width: 16px; border-left: 1px solid %5;
}
QSpinBox::up-button { subcontrol-position: top right; border-top-right-radius: 4px; }
QSpinBox::down-button { subcontrol-position: bottom right; border-bottom-right-radius: 4px; }
QSpinBox::up-button:pressed, QSpinBox::down-button:pressed, QComboBox::drop-down:pressed { background: %5; }
)";

}  // namespace

QString calendarStyleSheet()
{
    // The arguments fill %1 to %6 in this order, so a new colour goes at the end with the next
    // number. The percent signs in 50% are left alone because no digit follows them.
    return QString::fromLatin1(kSheet).arg(look::kThemeFace, rgb(look::kNavyTop), rgb(look::kNavyBottom), rgb(look::kGold),
                                           rgb(look::kGoldDark), rgb(look::kCream));
}

QFont faceWithTwin(const QString &face)
{
    static const QHash<QString, QString> twins = {{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
                                                 {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}};
    QFont font(face);
    // Qt tries the families in list order, so the twin comes into play only if the face is
    // missing. A face without an entry keeps the plain font made above.
    if (const auto twin = twins.constFind(face); twin != twins.constEnd())
        font.setFamilies({face, *twin});
    return font;
}

}  // namespace terminal::widgets
