/*
 * Serves the terminal's requests over HTTP or HTTPS and answers in JSON from the shared books. An
 * /api/ request passes through serve(): it asks for a planned fault, lets playFault() use up the
 * request if the kind calls for that, and otherwise has answer() check the call and run the verb's
 * handler, after which deliver() sends, delays, trickles or drops the reply. Handlers work on the
 * books and return the reply object without touching the connection. The held_, late_ and
 * trickled_ lists keep responders alive after serve() has returned.
 */
#include "api_host.h"

#include "standin.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <numeric>

namespace terminal::standin {

namespace {

constexpr int kFortuneHistory = 10, kJokerHistory = 8;
constexpr int kWinWindow = 30;  // seconds after a result during which `win` reports it

const QByteArray kApk = "terminal stand-in: a stand-in for the new client version, not a real APK\n";

// Tries the dashed form first, then the slashed one; text that fits neither, or an impossible day
// such as 2023-02-30, gives nullopt. drawTime() uses it, while report() accepts the dashed form
// alone.
std::optional<QDate> requestDate(const QString &text)
{
    for (const char *format : {"yyyy-MM-dd", "yyyy/MM/dd"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

}  // namespace


// Returns true when the fault has used up the request, so serve() stops and the verb is not
// carried out. False sends the request on to answer(): those kinds alter, delay or withhold the
// reply of a verb that has really run.
bool playFault(const Fault &fault, QHttpServerResponder &responder,
               std::vector<std::unique_ptr<QHttpServerResponder>> &held)
{
    switch (fault.kind) {
    case Fault::Kind::NoAnswer:
        // The responder moves into the list with nothing written, which leaves the client waiting.
        // The caller's own responder is empty from here on and must not be used.
        held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
        return true;
    case Fault::Kind::BrokenConnection:
        // A reply cut off in its body: no client can take it for an answer
        // (a connection closed before any byte would be retried by some).
        responder.socket()->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 1000\r\n\r\n{\"status\":");
        // Closes only after the pending bytes are written. The header promises 1000 bytes and the
        // body brings 10, so the client sees a reply that breaks off.
        responder.socket()->disconnectFromHost();
        return true;
    case Fault::Kind::DropBeforeReply:
        // Nothing written: to the client the connection ended before any
        // reply, the case an HTTP client may silently send again.
        responder.socket()->disconnectFromHost();
        return true;
    case Fault::Kind::NotJson:
        responder.write(QByteArrayLiteral("<html>stand-in fault: not JSON</html>"), "text/html");
        return true;
    case Fault::Kind::Refuse:
        replyJson(responder, refusal(fault.text));
        return true;
    case Fault::Kind::Wait:
        replyJson(responder, {{"status", "wait"}});
        return true;
    case Fault::Kind::Version:
    case Fault::Kind::Trickle:
    case Fault::Kind::Late:
    case Fault::Kind::DropAfterAnswer:
        return false;
    }
    return false;
}

// Each row gives the name in the path, the form fields that must be present, the kind of game
// accepted and the handler. The fields are more than a checklist: a row that lists uid also has
// answer() compare it with the signed-in agent.
const QList<ApiHost::Verb> &ApiHost::verbs()
{
    static const QList<Verb> table{
        {"login", {"username", "password", "store_id", "dev"}, Games::None, &ApiHost::login},
        {"credit", {}, Games::None, &ApiHost::credit},
        {"changepassword", {"new_password", "old_password"}, Games::None, &ApiHost::changePassword},
        {"start", {"uid", "game_id"}, Games::Wheel, &ApiHost::start},
        {"time", {"game_id"}, Games::Wheel, &ApiHost::time},
        {"init", {"game_id"}, Games::Triple, &ApiHost::init},
        {"bet", {"uid", "game_id", "dev", "bet_values", "current_balance", "total_bet"}, Games::Wheel, &ApiHost::bet},
        {"win", {"uid", "game_id", "dev"}, Games::Wheel, &ApiHost::win},
        {"take", {"uid", "game_id", "dev", "unique_id"}, Games::Wheel, &ApiHost::take},
        {"claimall", {"uid", "game_id", "dev"}, Games::Wheel, &ApiHost::claimAll},
        {"cancelbet", {"uid", "game_id", "dev", "unique_id"}, Games::Wheel, &ApiHost::cancelBet},
        {"reprint", {"uid", "game_id", "dev", "unique_id", "details"}, Games::Wheel, &ApiHost::reprint},
        {"gamesummary", {"game_id"}, Games::Wheel, &ApiHost::gameSummary},
        {"drawtime", {"game_id", "dt"}, Games::Wheel, &ApiHost::drawTime},
        {"report", {"game_id", "dt1", "dt2"}, Games::Wheel, &ApiHost::report},
    };
    return table;
}

ApiHost::ApiHost(Standin &standin) : standin_(standin), books_(standin.books())
{
    http_.route("/api/<arg>", [this](const QString &verb, const QHttpServerRequest &request,
                                     QHttpServerResponder &&responder) {
        serve(verb, request, responder);
    });
    http_.route("/downloads/tavrel.apk", [](QHttpServerResponder &&responder) {
        responder.write(kApk, "application/vnd.android.package-archive");
    });
    // Registered only on request, so without the option a /test/ path has no handler at all. Test
    // controls go straight to testControl() and meet neither the planned faults nor the token
    // check.
    if (standin.options().testControls) {
        http_.route("/test/<arg>", [this](const QString &control, const QHttpServerRequest &request,
                                          QHttpServerResponder &&responder) {
            replyJson(responder, testControl(control, decodeForm(request.body())));
        });
    }
}

ApiHost::~ApiHost() = default;

// Sends the replies that Late faults put aside and returns how many went out. Entries whose client
// has hung up are dropped without being counted: three held replies with one closed connection
// return 2.
int ApiHost::releaseLate()
{
    std::vector<LateReply> due;
    due.swap(late_);
    int written = 0;
    for (LateReply &held : due) {
        if (!held.socket || held.socket->state() != QAbstractSocket::ConnectedState)
            continue;
        replyJson(*held.responder, held.reply);
        ++written;
    }
    return written;
}

// By now the verb has run and may have changed the books, whatever happens to the reply. No fault,
// or a Version fault already applied by serve(), falls through to the plain write at the end.
void ApiHost::deliver(const std::optional<Fault> &fault, QHttpServerResponder &responder, const QJsonObject &reply)
{
    if (fault && fault->kind == Fault::Kind::DropAfterAnswer) {
        // Done, and not one byte of the answer back: the client cannot tell.
        responder.socket()->disconnectFromHost();
        return;
    }
    if (fault && fault->kind == Fault::Kind::Late) {
        // Fetched before the responder is moved away. The QPointer turns null if the socket is
        // deleted, which releaseLate() tests before writing.
        QPointer<QTcpSocket> socket = responder.socket();
        late_.push_back({std::make_unique<QHttpServerResponder>(std::move(responder)), socket, reply});
        return;
    }
    if (fault && fault->kind == Fault::Kind::Trickle) {
        std::erase_if(trickled_, [](const auto &trickle) { return trickle->done(); });
        trickled_.push_back(std::make_unique<TrickledReply>(std::move(responder), reply, fault->intervalMs));
        return;
    }
    replyJson(responder, reply);
}

// Success means a port_ other than 0. When asked for port 0 the system picks a free one, and port_
// then holds the number really in use. The error text is written only on failure.
bool ApiHost::listen(const QHostAddress &address, quint16 port, const std::optional<QSslConfiguration> &tls,
                     QString *error)
{
    if (tls) {
        // The server hands a connection on once its handshake is done.
        auto *server = new QSslServer(&http_);
        server->setSslConfiguration(*tls);
        if (server->listen(address, port)) {
            http_.bind(server);
            port_ = server->serverPort();
        }
    } else {
        port_ = http_.listen(address, port);
    }
    if (port_ == 0)
        *error = QStringLiteral("API host cannot listen on %1:%2").arg(address.toString()).arg(port);
    return port_ != 0;
}

void ApiHost::serve(const QString &verb, const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    standin_.pump();
    // Requests are counted before a fault can swallow them, so received_ includes those that got
    // no answer, and unknown verbs as well.
    ++received_[verb];
    const std::optional<Fault> fault = standin_.faults().take(verb);
    if (fault && playFault(*fault, responder, held_))
        return;
    QJsonObject reply = request.method() == QHttpServerRequest::Method::Post
                            ? answer(verb, request, decodeForm(request.body()))
                            : refusal(QStringLiteral("Use POST"));
    // The client tells a refused `win` by its msg "fail"; the reason stays in message.
    if (verb == u"win" && reply.value(u"status") == QJsonValue(false))
        reply[u"msg"] = QStringLiteral("fail");
    if (fault && fault->kind == Fault::Kind::Version && verb == u"login" && reply.value(u"status").toBool())
        reply[u"version"] = fault->text;
    deliver(fault, responder, reply);
}

// The checks every verb shares: its variables, the token, the user id, the game.
QJsonObject ApiHost::answer(const QString &verb, const QHttpServerRequest &request, const FormFields &form)
{
    const auto found = std::find_if(verbs().begin(), verbs().end(), [&](const Verb &v) { return verb == QLatin1String(v.name); });
    if (found == verbs().end())
        return refusal(QStringLiteral("Unknown request"));
    for (const QString &name : found->needs) {
        if (!form.contains(name))
            return refusal(QStringLiteral("Missing %1").arg(name));
    }
    // The agent is filled in below for every verb but login, whose caller has no token yet. The
    // token is read from the URL query, not from the form.
    Call call{form};
    if (verb != u"login") {
        call.agent = books_.agentByToken(QUrlQuery(request.url()).queryItemValue(QStringLiteral("api_token"), QUrl::FullyDecoded));
        if (!call.agent)
            return refusal(QStringLiteral("Expired"));
        if (call.agent->blocked)  // blocked while signed in: every verb is refused
            return refusal(QStringLiteral("User blocked"));
    }
    // A uid that is not a number yields no value, which differs from any real id and is refused
    // too. The agent is read without a null test, since login, the one verb without it, has no uid
    // in its row.
    if (found->needs.contains(QStringLiteral("uid")) && wholeNumber(field(form, "uid")) != call.agent->uid)
        return refusal(QStringLiteral("Invalid user"));
    if (found->games != Games::None) {
        const std::optional<Game> game = gameById(field(form, "game_id"));
        // Both sides must agree: a Triple row takes the Triple game alone and a Wheel row takes
        // the others. For start with the Triple id the test is false != true, so it is refused.
        if (!game || (found->games == Games::Triple) != (*game == Game::Triple))
            return refusal(QStringLiteral("Unknown game"));
        call.game = *game;
    }
    return (this->*found->run)(call);
}

// ---- accounts

QJsonObject ApiHost::login(Call &call)
{
    // The books answer with a refusal text, and an empty text means success; the calls that change
    // the password or a ticket follow the same rule. The agent is read only after that check.
    Agent *agent = nullptr;
    const QString refused = books_.login(field(call.form, "username"), field(call.form, "password"), &agent);
    if (!refused.isEmpty())
        return refusal(refused);
    return {{"status", true},
            {"message", "Login successful"},
            {"version", standin_.options().clientVersion},
            {"uid", agent->uid},
            {"credit", balanceOf(*agent)},
            {"api_token", agent->token},
            {"name", agent->name},
            {"stocke", agent->stock},
            {"welcome_message", agent->welcome},
            {"zindoapk", agent->fortuneFlag},
            {"quilletapk", agent->jokerFlag},
            {"hollinapk", agent->tripleFlag}};
}

QJsonObject ApiHost::credit(Call &call)
{
    return {{"status", true}, {"credit", balanceOf(*call.agent)}};
}

QJsonObject ApiHost::changePassword(Call &call)
{
    // The books take the old password first, though the verb's row lists the new one first.
    const QString refused = books_.changePassword(*call.agent, field(call.form, "old_password"),
                                                  field(call.form, "new_password"));
    if (!refused.isEmpty())
        return refusal(refused);
    return {{"status", true}, {"msg", "Password changed"}};
}

// ---- wheel-game draws

QJsonArray ApiHost::historyResults(Game game, qint64 draw) const
{
    QJsonArray results;
    for (const DrawOutcome &drawn : books_.history(game, draw, game == Game::Joker ? kJokerHistory : kFortuneHistory)) {
        if (game == Game::Joker) {
            const QString time = QDateTime::fromSecsSinceEpoch(books_.cycle(game).endOf(drawn.draw)).toString(u"HH:mm");
            results.append(QJsonObject{{"win_no", drawn.result}, {"draw_time", time}});
        } else {
            results.append(drawn.result);
        }
    }
    return results;
}

QJsonArray ApiHost::historyBonuses(Game game, qint64 draw) const
{
    // Asks the books with the same draw and length as historyResults(), so entry n here is the
    // multiplier of entry n there.
    QJsonArray bonuses;
    for (const DrawOutcome &drawn : books_.history(game, draw, game == Game::Joker ? kJokerHistory : kFortuneHistory))
        bonuses.append(drawn.multiplier);
    return bonuses;
}

QJsonObject ApiHost::start(Call &call)
{
    if (!call.agent->plays(call.game))
        return refusal(QStringLiteral("Game blocked"));
    const DrawCycle &cycle = books_.cycle(call.game);
    // This draw is the one still running. If it is 120, the result, bonus and histories are asked
    // for 119, while game_play and next_draw describe 120.
    const qint64 draw = cycle.drawAt(books_.now());
    const DrawOutcome last = books_.outcome(call.game, draw - 1);
    const bool fortune = call.game == Game::Fortune;
    return {{"status", true},
            {"credit", balanceOf(*call.agent)},
            {"win_position", last.result},
            {"bonus", last.multiplier},
            {fortune ? "fortune_history" : "history", historyResults(call.game, draw - 1)},
            {"history_bonus", historyBonuses(call.game, draw - 1)},
            {fortune ? "fortune_time" : "time", cycle.elapsedAt(books_.now())},
            {"game_play", cycle.numberInDay(draw)},
            {"next_draw", dateTimeText(cycle.endOf(draw))}};
}

QJsonObject ApiHost::time(Call &call)
{
    return {{"status", true}, {"seconds", books_.cycle(call.game).elapsedAt(books_.now())}};
}

// "wait" until the draw that is ending has its result; then that result
// for kWinWindow seconds, so a late poll still finds it.
QJsonObject ApiHost::win(Call &call)
{
    const DrawCycle &cycle = books_.cycle(call.game);
    const qint64 draw = cycle.lastDecidedAt(books_.now());
    // The window's last second counts: with a result decided at second 100, a poll at 130 gets it
    // and one at 131 gets wait. The status is then a string and not false, so serve() adds no msg.
    if (books_.now() - cycle.decidedAt(draw) > kWinWindow)
        return {{"status", "wait"}};
    const DrawOutcome drawn = books_.outcome(call.game, draw);
    return {{"status", true},
            {"credit", balanceOf(*call.agent)},
            {"winNumber", drawn.result},
            {"game_play", cycle.numberInDay(draw)},
            {"next_draw", dateTimeText(cycle.endOf(draw + 1))},
            {"winAmount", books_.winIn(*call.agent, call.game, draw)},
            {"fortune_joker", drawn.multiplier},
            {"history", historyResults(call.game, draw)},
            {"history_bonus", historyBonuses(call.game, draw)}};
}

QJsonObject ApiHost::init(Call &call)
{
    if (!call.agent->plays(Game::Triple))
        return refusal(QStringLiteral("Game blocked"));
    // play_id is the running draw's own number, not the number within the day that the wheel games
    // get as game_play.
    return {{"status", true},
            {"credit", balanceOf(*call.agent)},
            {"play_id", books_.cycle(Game::Triple).drawAt(books_.now())}};
}

// ---- tickets

QJsonObject ApiHost::ticketMembers(const Ticket &ticket) const
{
    // Shared by bet(), reprint() and gameSummary(), so it carries no status; the callers add what
    // they need. The stakes sit under play_details for Fortune and under bet_values otherwise.
    const DrawCycle &cycle = books_.cycle(ticket.game);
    QJsonArray stakes;
    for (int stake : ticket.stakes)
        stakes.append(stake);
    return {{"unique_id", ticket.id},
            {"game_play", cycle.numberInDay(ticket.draw)},
            {"play", ticket.total},
            {"draw_time", dateTimeText(cycle.endOf(ticket.draw))},
            {"ticket_time", dateTimeText(ticket.soldAt)},
            {ticket.game == Game::Fortune ? "play_details" : "bet_values", stakes}};
}

QJsonObject ApiHost::bet(Call &call)
{
    if (!call.agent->plays(call.game))
        return refusal(QStringLiteral("Game blocked"));
    // Text that is not a JSON array reaches stakeList() as a null value. The stakes and the total
    // are checked before anything is sold, so a bet refused by these checks leaves the books as
    // they were.
    const QJsonDocument values = QJsonDocument::fromJson(field(call.form, "bet_values").toUtf8());
    const auto stakes = stakeList(values.isArray() ? QJsonValue(values.array()) : QJsonValue(), rulesOf(call.game).slotCount);
    const auto total = wholeNumber(field(call.form, "total_bet"));
    if (!stakes)
        return refusal(QStringLiteral("Invalid bet values"));
    // The client's total must match the server's own sum: stakes of 5, 0 and 10 need a total_bet
    // of 15. Starting from a qint64 makes the adding 64 bits wide, so many large stakes do not
    // overflow an int.
    if (!total || *total != std::accumulate(stakes->begin(), stakes->end(), qint64(0)))
        return refusal(QStringLiteral("Invalid total bet"));
    // The balance sent by the client only has to read as money. It is not passed to sell(), and
    // the credit in the reply comes from the agent's account.
    if (!Money::parse(field(call.form, "current_balance")))
        return refusal(QStringLiteral("Invalid current balance"));
    const Ticket *sold = nullptr;
    const QString refused = books_.sell(*call.agent, call.game, *stakes, &sold);
    if (!refused.isEmpty())
        return refusal(refused);
    QJsonObject reply = ticketMembers(*sold);
    reply.insert("status", true);
    reply.insert("msg", "Bet accepted");
    reply.insert("credit", balanceOf(*call.agent));
    return reply;
}

QJsonObject ApiHost::take(Call &call)
{
    const QString refused = books_.claim(*call.agent, call.game, wholeNumber(field(call.form, "unique_id")).value_or(0));
    if (!refused.isEmpty())
        return refusal(refused);
    return {{"status", true}, {"msg", "Win added"}, {"balance", balanceOf(*call.agent)}, {"credit", balanceOf(*call.agent)}};
}

QJsonObject ApiHost::claimAll(Call &call)
{
    Money paid;
    const QString refused = books_.claimAll(*call.agent, call.game, &paid);
    if (!refused.isEmpty())
        return refusal(refused);
    return {{"status", true}, {"msg", "Win added"}, {"paid", moneyJson(paid)},
            {"balance", balanceOf(*call.agent)}, {"credit", balanceOf(*call.agent)}};
}

QJsonObject ApiHost::cancelBet(Call &call)
{
    const QString refused = books_.cancel(*call.agent, call.game, wholeNumber(field(call.form, "unique_id")).value_or(0));
    if (!refused.isEmpty())
        return refusal(refused);
    return {{"status", true}, {"msg", "Ticket cancelled"}, {"balance", balanceOf(*call.agent)}, {"credit", balanceOf(*call.agent)}};
}

QJsonObject ApiHost::reprint(Call &call)
{
    const QString details = field(call.form, "details");
    // The value is compared as text: 0 asks for a reprint and 1 for the details alone. A cancelled
    // ticket can still be looked up with 1 but not reprinted with 0.
    if (details != u"0" && details != u"1")
        return refusal(QStringLiteral("Invalid details"));
    const Ticket *ticket = books_.ticket(*call.agent, call.game, wholeNumber(field(call.form, "unique_id")).value_or(0));
    if (!ticket)
        return refusal(QStringLiteral("Ticket not found"));
    if (ticket->cancelled && details == u"0")
        return refusal(QStringLiteral("Ticket cancelled"));
    QJsonObject reply = ticketMembers(*ticket);
    reply.insert("status", true);
    reply.insert("msg", details == u"0" ? "Ticket reprinted" : "Ticket details");
    return reply;
}

// The agent's tickets of the day, newest first: Fortune as parallel lists,
// Joker as records.
QJsonObject ApiHost::gameSummary(Call &call)
{
    static const char *const kFields[] = {"game_id", "game_play", "play", "win", "claim", "result", "draw_time", "ticket_time"};
    const QDate today = localDate(books_.now());
    QJsonArray records;
    for (const Ticket *ticket : books_.tickets(*call.agent, call.game, today, today)) {
        const qint64 won = books_.winOf(*ticket);
        // The first test that holds wins: a cancelled ticket says Cancelled whatever it won, an
        // unclaimed win of 180 says No, and an unclaimed ticket with no win says a dash.
        const QString claim = ticket->cancelled ? "Cancelled" : ticket->claimed ? "Yes" : won > 0 ? "No" : "-";
        const QJsonObject members = ticketMembers(*ticket);
        records.append(QJsonObject{
            {"game_id", ticket->id},
            {"game_play", members.value(u"game_play")},
            {"play", ticket->total},
            {"win", won},
            {"claim", claim},
            {"result", books_.isDrawn(*ticket) ? resultText(books_.outcome(ticket->game, ticket->draw)) : QString()},
            {"draw_time", members.value(u"draw_time")},
            {"ticket_time", members.value(u"ticket_time")}});
    }
    if (call.game == Game::Joker)
        return {{"status", true}, {"data", records}};
    QJsonObject reply{{"status", true}};
    // Turns the records on their side: each field becomes a list in ticket order, so position n in
    // the eight lists is the same ticket. With no tickets the lists are still there, empty.
    for (const char *field : kFields) {
        QJsonArray column;
        for (const QJsonValue &record : records)
            column.append(record.toObject().value(QLatin1String(field)));
        reply.insert(QLatin1String(field), column);
    }
    return reply;
}

// The decided draws whose draw time falls on the day, newest first.
QJsonObject ApiHost::drawTime(Call &call)
{
    const auto day = requestDate(field(call.form, "dt"));
    if (!day)
        return refusal(QStringLiteral("Invalid date"));
    const DrawCycle &cycle = books_.cycle(call.game);
    // Two local midnights rather than one plus 24 hours, so a day of 23 or 25 hours at a clock
    // change is covered.
    const qint64 dayStart = localMidnight(*day), dayEnd = localMidnight(day->addDays(1));
    QJsonArray data;
    // A draw ending exactly at midnight belongs to the day that begins. The draw running in the
    // day's last second ends at the closing midnight or later, so the walk starts one before it
    // and goes back until a draw ends before the day begins. On the current day, draws still to
    // come are skipped by the test below.
    for (qint64 draw = cycle.drawAt(dayEnd - 1) - 1; cycle.endOf(draw) >= dayStart; --draw) {
        if (books_.isDecided(call.game, draw))
            data.append(QJsonObject{{"drawtime", dateTimeText(cycle.endOf(draw))},
                                    {"result", resultText(books_.outcome(call.game, draw))}});
    }
    if (data.isEmpty())
        return refusal(QStringLiteral("No data found"));
    return {{"status", true}, {"data", data}};
}

QJsonObject ApiHost::report(Call &call)
{
    const auto from = QDate::fromString(field(call.form, "dt1"), u"yyyy-MM-dd");
    const auto to = QDate::fromString(field(call.form, "dt2"), u"yyyy-MM-dd");
    if (!from.isValid() || !to.isValid() || from > to)
        return refusal(QStringLiteral("Invalid dates"));
    const SalesReport sums = books_.report(*call.agent, call.game, from, to);
    return {{"status", true},
            {"from", from.toString(u"yyyy-MM-dd")},
            {"to", to.toString(u"yyyy-MM-dd")},
            {"sale_point", moneyJson(sums.sale)},
            {"win_point", moneyJson(sums.win)},
            {"commi_point", moneyJson(sums.commission)},
            {"ntp_point", moneyJson(sums.ntp)},
            {"operator_point", moneyJson(sums.operatorPoints)}};
}

// ---- test controls (only with StandinOptions::testControls)

QJsonObject ApiHost::testControl(const QString &control, const FormFields &form)
{
    if (control == u"result") {
        const auto game = gameById(field(form, "game_id"));
        const auto result = wholeNumber(field(form, "result"));
        const auto multiplier = wholeNumber(field(form, "multiplier").isEmpty() ? QStringLiteral("1") : field(form, "multiplier"));
        if (!game || !result || !multiplier)
            return refusal(QStringLiteral("Needs game_id, result, multiplier"));
        const QString refused = standin_.chooseNextResult(*game, int(*result), int(*multiplier));
        return refused.isEmpty() ? QJsonObject{{"status", true}} : refusal(refused);
    }
    if (control == u"fault") {
        const auto fault = Fault::fromName(field(form, "kind"), field(form, "text"));
        const auto times = wholeNumber(field(form, "times").isEmpty() ? QStringLiteral("1") : field(form, "times"));
        // kAlways is the lowest count allowed and passes through to inject() as it is. The verb
        // only has to be non-empty; it is not compared with the table.
        if (!fault || !times || *times < FaultPlan::kAlways || field(form, "verb").isEmpty())
            return refusal(QStringLiteral("Needs verb, kind, text, times"));
        standin_.faults().inject(field(form, "verb"), *fault, int(*times));
        return {{"status", true}};
    }
    if (control == u"advance") {
        const auto seconds = wholeNumber(field(form, "seconds"));
        if (!seconds || *seconds < 0)
            return refusal(QStringLiteral("Needs seconds"));
        standin_.advance(*seconds);
        return {{"status", true}};
    }
    if (control == u"triple_clock") {
        const auto offset = wholeNumber(field(form, "offset_ms"));
        const auto jitter = wholeNumber(field(form, "jitter_ms").isEmpty() ? QStringLiteral("0") : field(form, "jitter_ms"));
        if (!offset || !jitter || qAbs(*offset) > 2000 || *jitter < 0 || *jitter > 1000)
            return refusal(QStringLiteral("Needs offset_ms (-2000 to 2000) and jitter_ms (0 to 1000)"));
        standin_.setTripleTiming(*offset, *jitter);
        return {{"status", true}};
    }
    if (control == u"clear") {
        // Only planned faults go; replies already held back by a Late fault stay until release.
        standin_.faults().clear();
        return {{"status", true}};
    }
    if (control == u"release")
        return {{"status", true}, {"released", releaseLate()}};
    return refusal(QStringLiteral("Unknown control"));
}

}  // namespace terminal::standin
