/*
 * Turns the server's result and bonus histories into texts in the wheel state, and draws them as
 * boxes, multiplier labels and times. Storing and drawing are separate steps, so new data shows
 * only once drawHistoryStrip() runs after storeHistories().
 */
#include "wheel/history_strip.h"

#include "net/api_reply.h"
#include "platform/display/element.h"
#include "wheel/wheel_elements.h"
#include "wheel/wheel_game.h"
#include "wheel/wheel_state.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace terminal::wheel {

QString multiplierLabel(const QString &entry)
{
    const QString text = entry.trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that is no number, and a factor of 0 or 1, count as no multiplier: "2" gives "2x",
    // while "1", "1.0" and an empty text give "N".
    if (!ok || !qIsFinite(value) || value == 0 || value == 1)
        return QStringLiteral("N");
    return text + QLatin1Char('x');
}

void drawHistoryStrip(const WheelGame &game, const WheelState &state, const WheelElements &elements)
{
    for (int i = 0; i < elements.boxes.size() && i < state.history.size(); ++i) {
        // Looks count from 1 and positions from 0, so position 4 gets look 5. An entry without a
        // position leaves its box as it was.
        if (const auto position = game.positionOf(state.history.at(i)))
            elements.boxes.at(i)->setLook(*position + 1);
    }
    for (int i = 0; i < elements.multiplierLabels.size(); ++i)
        elements.multiplierLabels.at(i)->setText(multiplierLabel(state.bonusHistory.value(i)));
    for (int i = 0; i < elements.timeLabels.size(); ++i)
        elements.timeLabels.at(i)->setText(state.historyTimes.value(i));
}

void blankHistoryBoxes(const WheelElements &elements)
{
    for (display::Element *box : elements.boxes)
        box->setLook(1);
}

namespace {

QString textOf(const QJsonValue &value)
{
    return net::ApiReply::textOf(value).value_or(QString());
}

QStringList textsOf(const QJsonArray &array)
{
    QStringList texts;
    for (const QJsonValue &value : array)
        texts.append(textOf(value));
    return texts;
}

void overwriteRecords(WheelState &state, const QJsonArray &records)
{
    // The lists never shrink: if 9 entries are stored and 5 records arrive, the first 5 are
    // replaced and the last 4 stay.
    const qsizetype size = std::max(records.size(), std::max(state.history.size(), state.historyTimes.size()));
    state.history.resize(size);
    state.historyTimes.resize(size);
    for (qsizetype t = 0; t < records.size(); ++t) {
        const QJsonObject record = records.at(t).toObject();
        state.history[t] = textOf(record.value(QStringLiteral("win_no")));
        state.historyTimes[t] = textOf(record.value(QStringLiteral("draw_time")));
    }
}

}  // namespace

void storeHistories(const WheelGame &game, WheelState &state, const QJsonValue &results, const QJsonValue &bonuses)
{
    // A reply without an array leaves the stored history as it is, and the bonuses are judged
    // separately.
    if (results.isArray()) {
        if (game.historyForm == HistoryForm::Records)
            overwriteRecords(state, results.toArray());
        else
            state.history = textsOf(results.toArray());
    }
    if (bonuses.isArray())
        state.bonusHistory = textsOf(bonuses.toArray());
}

}  // namespace terminal::wheel
