/*
 * Keeps the journal rows of the Triple bet posts. journalPost writes a reduced copy of the post
 * through the journal and hands back a callback for the end of the transfer; settleTriplePosts
 * later closes the open rows when the verdict is known. The row must be written before the post is
 * sent, so a caller that gets nullopt has no row to send under. Both steps use the same game id,
 * by which the open rows are found again.
 */
#include "triple/post_journal.h"

#include "net/money_journal.h"
#include "triple/bet_post.h"
#include "triple/triple_description.h"
#include "platform/http_client.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace terminal::triple {

namespace {

const QString kPostVerb = QStringLiteral("index");

// The staked cells of one list: index (plus `first`) -> points.
void addStaked(QJsonObject &cells, const QJsonArray &stakes, int first)
{
    for (qsizetype i = 0; i < stakes.size(); ++i) {
        // Zeros are left out, and so is an entry that is not a whole number, since toInteger gives
        // 0 for it. With `first` 300, a stake at index 45 is kept under "345".
        if (stakes.at(i).toInteger() != 0)
            cells.insert(QString::number(first + i), stakes.at(i).toInteger());
    }
}

}  // namespace

// Built up from named keys instead of copied and trimmed, so a variable added to the post stays
// out of the journal until it is named here.
QJsonObject journaledPostVariables(const QJsonObject &post)
{
    QJsonObject kept;
    for (const char *key : {"total_bet", "uniqid", "current_balance"})
        kept.insert(QLatin1String(key), post.value(QLatin1String(key)));
    QJsonObject single, ending, number;
    addStaked(single, post.value(QLatin1String("single_betvalues")).toArray(), 0);
    addStaked(ending, post.value(QLatin1String("double_betvalues")).toArray(), 0);
    // List w holds the numbers from 100 * w to 100 * w + 99; the offset merges the ten lists into
    // one object without key clashes.
    for (int w = 0; w < 10; ++w)
        addStaked(number, post.value(QStringLiteral("tripple_betvalues_%1").arg(w)).toArray(), 100 * w);
    kept.insert(QLatin1String("single"), single);
    kept.insert(QLatin1String("double"), ending);
    kept.insert(QLatin1String("triple"), number);
    return kept;
}

std::optional<PostOutcome> journalPost(net::MoneyJournal &journal, qint64 uid, qint64 playId, const QJsonObject &post,
                                       QString *why)
{
    const net::MoneyRequest request{
        uid, tripleDescription().gameId, playId, kPostVerb,
        QString::fromUtf8(QJsonDocument(journaledPostVariables(post)).toJson(QJsonDocument::Compact))};
    const auto id = journal.begin(request, why);
    if (!id)
        return std::nullopt;
    // The post's reply is not read: its outcome is unknown either way until
    // the game server refuses it or the draw's result comes.
    return [record = journal.recorder(*id, request)](const platform::HttpResult &result) {
        // Both endings are recorded as unknown because a failed transfer does not prove that the
        // server never got the post. Only the note tells them apart.
        record(QStringLiteral("unknown"), {}, {},
               result.outcome == platform::HttpOutcome::Completed ? QStringLiteral("delivered; its reply is not read")
                                                                  : QStringLiteral("the transfer failed"));
    };
}

int settleTriplePosts(net::MoneyJournal &journal, PostVerdict verdict)
{
    platform::Journal *rows = journal.journal();
    if (!rows)
        return 0;
    int settled = 0;
    // The query is by game and not by draw, so a post still open from an earlier draw gets the
    // same verdict.
    for (const platform::JournalEntry &post : rows->unsettled(tripleDescription().gameId)) {
        const QString time = post.at.toString(QStringLiteral("HH:mm:ss"));
        const bool refused = verdict == PostVerdict::NotAccepted;
        const QString note = refused ? QStringLiteral("Bet post of %1 was not accepted").arg(time)
                                     : QStringLiteral("Bet post of %1: no refusal before the draw's result; "
                                                      "the balance after the draw tells whether it was booked")
                                           .arg(time);
        // Only rows the journal really settled are counted.
        if (journal.settle(post, refused ? QStringLiteral("not accepted") : QStringLiteral("not refused"), note))
            ++settled;
    }
    return settled;
}

}  // namespace terminal::triple
