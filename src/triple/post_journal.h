#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace terminal::net {
class MoneyJournal;
}
namespace terminal::platform {
struct HttpResult;
}

namespace terminal::triple {

// The journal's side of the Triple bet post. The post is not confirmed: the
// game server answers a refusal with "bet_not_accepted" and otherwise says
// nothing, so a post stays open until one of the two settles it:
//   - "bet_not_accepted" settles every open post as not accepted;
//   - the draw's result ("angle_no"), with no refusal before it, settles
//     them as not refused. That is all the client can know: whether the
//     stakes were booked shows only in the balance the next `init` reply
//     gives, which the journal does not compare.

// The variables the journal keeps of a post: the totals and the staked
// cells only (cell -> points), never the token.
QJsonObject journaledPostVariables(const QJsonObject &post);

// Commits the post's row before it leaves; the outcome row's writer, or
// nullopt with *why (for the message line) when it could not be committed.
using PostOutcome = std::function<void(const platform::HttpResult &)>;
std::optional<PostOutcome> journalPost(net::MoneyJournal &journal, qint64 uid, qint64 playId, const QJsonObject &post,
                                       QString *why);

enum class PostVerdict { NotAccepted, DrawResult };
// Settles every open Triple post; how many it settled.
int settleTriplePosts(net::MoneyJournal &journal, PostVerdict verdict);

}  // namespace terminal::triple
