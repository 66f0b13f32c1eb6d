/*
 * Turns server replies into the rows and totals the popup shows. The list and report readers first
 * check the status: anything but true is NoData, and a member that cannot be read makes the whole
 * reply Unreadable, so callers get complete data or none. An empty list in a true reply is still a
 * readable result with no rows. Ticket summaries come in two shapes, records or parallel lists;
 * both are brought into the same eight values and pass through ticketOf(), so a ticket reads alike
 * in either.
 */
#include "wheel_info/info_replies.h"

#include "net/api_reply.h"
#include "shell/date_text.h"
#include "wheel_info/info_texts.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace terminal::wheel_info {

namespace {

using net::ApiReply;

// A member that may be absent or null (read as empty) but must otherwise be
// a text or a number.
std::optional<QString> optionalText(const QJsonValue &value)
{
    // Absent and null both give an empty text; nullopt is left for a value that textOf() refuses,
    // which makes the reply unreadable.
    if (value.isUndefined() || value.isNull())
        return QString();
    return ApiReply::textOf(value);
}

// The ticket id, exactly: a text as it stands, or a whole JSON number within
// 64 bits. A number Qt could only hold as a double has lost digits already.
std::optional<QString> ticketIdOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (const auto id = ApiReply::integerOf(value))
        return QString::number(*id);
    return std::nullopt;
}

// One order for both summary shapes and for ticketOf(), which picks values by index. The names
// mislead: `game_id` fills the ticket id and `game_play` the draw number, so a change of order
// here needs the same change there.
const std::array<QString, 8> &summaryFields()
{
    static const std::array<QString, 8> fields = {
        QStringLiteral("game_id"), QStringLiteral("game_play"), QStringLiteral("play"),
        QStringLiteral("win"),     QStringLiteral("claim"),     QStringLiteral("result"),
        QStringLiteral("draw_time"), QStringLiteral("ticket_time")};
    return fields;
}

// A ticket from the eight values of its fields, in summaryFields() order.
std::optional<TicketRow> ticketOf(const std::array<QJsonValue, 8> &values, const InfoGame &game)
{
    const auto id = ticketIdOf(values[0]);
    if (!id)
        return std::nullopt;
    // The id is not among these texts, so each index is one lower than in `values`: `draw_time` is
    // values[6] but texts[5].
    std::array<QString, 7> texts;
    for (size_t i = 1; i < values.size(); ++i) {
        const auto text = optionalText(values[i]);
        if (!text)
            return std::nullopt;
        texts[i - 1] = *text;
    }
    // Each time is read twice from the server's text: once for the grid, which may fall back to
    // the raw text, and once as a QDateTime for work with the time itself.
    return TicketRow{.ticketId = *id,
                     .drawNumber = texts[0],
                     .play = playText(texts[1]),
                     .win = texts[2],
                     .claim = texts[3],
                     .result = resultText(game, texts[4]),
                     .drawTime = gridDateTime(texts[5]),
                     .ticketTime = gridDateTime(texts[6]),
                     .drawAt = shell::readServerDateTime(texts[5]),
                     .soldAt = shell::readServerDateTime(texts[6])};
}

Read<std::vector<TicketRow>> ticketsFromRecords(const ApiReply &reply, const InfoGame &game)
{
    const auto data = reply.array(QStringLiteral("data"));
    if (!data)
        return Unreadable{};
    std::vector<TicketRow> rows;
    rows.reserve(size_t(data->size()));
    for (const QJsonValue &record : *data) {
        // toObject() would turn a record of another kind into an empty object, so the kind is
        // checked first.
        if (!record.isObject())
            return Unreadable{};
        const QJsonObject object = record.toObject();
        std::array<QJsonValue, 8> values;
        for (size_t f = 0; f < values.size(); ++f)
            values[f] = object.value(summaryFields()[f]);
        auto row = ticketOf(values, game);
        if (!row)
            return Unreadable{};
        rows.push_back(std::move(*row));
    }
    return rows;
}

// Eight parallel lists; a list other than the ids may be absent (every
// ticket then lacks that field) but never shorter or longer than the ids.
Read<std::vector<TicketRow>> ticketsFromLists(const ApiReply &reply, const InfoGame &game)
{
    std::array<QJsonArray, 8> lists;
    for (size_t f = 0; f < lists.size(); ++f) {
        const QString &field = summaryFields()[f];
        // Only lists after the first may be skipped. The ids in list 0 set the number of tickets,
        // so they always have to be read.
        if (!reply.has(field) && f > 0)
            continue;
        const auto list = reply.array(field);
        if (!list)
            return Unreadable{};
        lists[f] = *list;
    }
    const qsizetype count = lists[0].size();
    for (size_t f = 1; f < lists.size(); ++f) {
        // An absent list also has size 0, so has() tells it from one sent empty. With three ids,
        // an absent `claim` passes, while a `claim` list of no or two entries makes the reply
        // unreadable.
        if (reply.has(summaryFields()[f]) && lists[f].size() != count)
            return Unreadable{};
    }
    std::vector<TicketRow> rows;
    rows.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        std::array<QJsonValue, 8> values;
        // An absent list is empty here, so each ticket gets Undefined for that field, which
        // optionalText() reads as an empty text.
        for (size_t f = 0; f < values.size(); ++f)
            values[f] = i < lists[f].size() ? lists[f].at(i) : QJsonValue(QJsonValue::Undefined);
        auto row = ticketOf(values, game);
        if (!row)
            return Unreadable{};
        rows.push_back(std::move(*row));
    }
    return rows;
}

bool isTrue(const ApiReply &reply)
{
    return reply.status() == net::ReplyStatus::True;
}

}  // namespace

const TicketRow *findTicket(const std::vector<TicketRow> &tickets, const QString &ticketId)
{
    // The first match wins if an id occurs twice. The pointer leads into the caller's vector and
    // holds only until that vector changes.
    const auto found = std::find_if(tickets.begin(), tickets.end(),
                                    [&](const TicketRow &row) { return row.ticketId == ticketId; });
    return found == tickets.end() ? nullptr : &*found;
}

bool TicketRow::isUnclaimedWin() const
{
    // The claim text must be exactly "No", case and spaces included, while the win is trimmed: "
    // 0.00 " is no win, "120" is one.
    if (claim != QLatin1String("No") || win.trimmed().isEmpty())
        return false;
    const auto amount = net::Money::parse(win.trimmed());
    // A win the client cannot read as a number is still a win to show.
    return !amount || *amount != net::Money();
}

QStringList TicketRow::cells() const
{
    // The history grid's column order; the ticket id has to stay first.
    return {ticketId, drawNumber, play, win, claim, result, drawTime, ticketTime};
}

QStringList SalesReport::cells() const
{
    return {from, to, sale, win, commission, ntp, operatorPoints};
}

Read<std::vector<DrawRow>> readDrawResults(const ApiReply &reply, const InfoGame &game)
{
    if (!isTrue(reply))
        return NoData{};
    const auto data = reply.array(QStringLiteral("data"));
    if (!data)
        return Unreadable{};
    std::vector<DrawRow> rows;
    rows.reserve(size_t(data->size()));
    for (const QJsonValue &record : *data) {
        // A record that is no object gives an empty object here, so its members can be looked up
        // before the check below refuses it.
        const QJsonObject object = record.toObject();
        const auto drawTime = ApiReply::textOf(object.value(QStringLiteral("drawtime")));
        const auto result = optionalText(object.value(QStringLiteral("result")));
        if (!record.isObject() || !drawTime || !result)
            return Unreadable{};
        // An empty result is passed on as well, so the game's `drawResult` has to cope with an
        // empty text; the history grid's resultText() keeps it away.
        rows.push_back({gridDateTime(*drawTime), drawResultText(game, *result)});
    }
    return rows;
}

Read<std::vector<TicketRow>> readGameSummary(const ApiReply &reply, const InfoGame &game)
{
    if (!isTrue(reply))
        return NoData{};
    return game.summaryShape == SummaryShape::Records ? ticketsFromRecords(reply, game)
                                                      : ticketsFromLists(reply, game);
}

Read<std::vector<BetRow>> readBetDetails(const ApiReply &reply, const InfoGame &game)
{
    if (!isTrue(reply))
        return NoData{};
    const auto amounts = reply.array(game.detailsKey);
    if (!amounts)
        return Unreadable{};
    // The game's limit is capped by the list's length: a limit of 10 reads 10 of 12 amounts, or
    // all 8 of 8. Amounts past the limit are not looked at, so they cannot make the reply
    // unreadable.
    const qsizetype positions = std::min(game.detailsAmountsRead.value_or(amounts->size()), amounts->size());
    std::vector<BetRow> rows;
    for (qsizetype p = 0; p < positions; ++p) {
        const QJsonValue value = amounts->at(p);
        const auto amount = ApiReply::moneyOf(value);
        if (!amount)
            return Unreadable{};
        // The name goes by the index in the full list, not by the row: amounts 0, 5, 0, 2 give two
        // rows, named for positions 1 and 3. The amount is shown in the server's own text, not
        // rewritten from the parsed money.
        if (*amount != net::Money())
            rows.push_back({positionName(game, int(p)), *ApiReply::textOf(value)});
    }
    return rows;
}

Read<SalesReport> readReport(const ApiReply &reply)
{
    if (!isTrue(reply))
        return NoData{};
    std::array<QString, 7> texts;
    // The order is that of SalesReport's members, which are filled by position below.
    static const std::array<QString, 7> keys = {
        QStringLiteral("from"),        QStringLiteral("to"),        QStringLiteral("sale_point"),
        QStringLiteral("win_point"),   QStringLiteral("commi_point"), QStringLiteral("ntp_point"),
        QStringLiteral("operator_point")};
    for (size_t k = 0; k < keys.size(); ++k) {
        const auto text = reply.text(keys[k]);
        if (!text)
            return Unreadable{};
        texts[k] = *text;
    }
    return SalesReport{reportDate(texts[0]), reportDate(texts[1]), texts[2], texts[3], texts[4], texts[5], texts[6]};
}

std::optional<net::Money> readBalance(const ApiReply &reply, const QString &key)
{
    // The status is not looked at here; a caller to whom it matters has to check it.
    return reply.money(key);
}

}  // namespace terminal::wheel_info
