#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace terminal::widgets {

// The terminal's colours, as its artwork paints its panels, fields and
// buttons: navy bodies, gold rims, cream text on navy, dark text on gold.
namespace look {
inline const QColor kNavyTop{0x1c, 0x2a, 0x6e};
inline const QColor kNavyBottom{0x0b, 0x10, 0x30};
inline const QColor kGold{0xf5, 0xc5, 0x42};
inline const QColor kGoldDark{0xc8, 0x96, 0x1e};
inline const QColor kCream{0xff, 0xf6, 0xdc};
// The face of the terminal's texts, which the month list and the year stepper wear.
inline const QString kThemeFace = QStringLiteral("Arial");
}  // namespace look

// The style sheet of the picker's own controls: the day cells (plain,
// chosen, dimmed), the month list with its drop-down and the year stepper.
// It sets no font on the day cells: they keep the face their host asked for.
QString calendarStyleSheet();

// `face`, falling back on its metric twin where the face itself is not
// installed ("Times New Roman": Liberation Serif, "Arial": Liberation Sans).
QFont faceWithTwin(const QString &face);

}  // namespace terminal::widgets
