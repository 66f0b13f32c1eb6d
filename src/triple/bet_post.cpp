/*
 * Turns the stakes on a board into an HTTP form post and sends it. betPostObject() builds the
 * JSON, betPostRequest() wraps it into a form field and adds the address, and postBoard() sends it
 * and saves the board as the previous one. A caller can also build the request itself and post it
 * with its own outcome handler.
 */
#include "triple/bet_post.h"

#include "net/form.h"
#include "platform/http_client.h"
#include "triple/triple_board.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace terminal::triple {

namespace {

// Gives one entry per cell, in cell order, because the position in the array tells which cell a
// stake belongs to: first 3 and count 2 give cells 3 and 4.
QJsonArray stakesOf(const TripleBoard &board, Window window, int first, int count)
{
    QJsonArray stakes;
    for (int n = first; n < first + count; ++n)
        stakes.append(board.cell({window, n}).value);
    return stakes;
}

}  // namespace

QJsonObject betPostObject(const TripleBoard &board, const QString &apiToken, qint64 playId)
{
    QJsonObject post{{"hello", "values"},
                     {"api_token", apiToken},
                     {"total_bet", board.total()},
                     {"uniqid", playId},
                     {"current_balance", board.balance().toPlainString().toDouble()}};
    // A board without stakes is still posted, with the five members above and no stake arrays.
    if (board.total() <= 0)
        return post;
    post.insert("single_betvalues", stakesOf(board, Window::Single, 0, kSingleCells));
    post.insert("double_betvalues", stakesOf(board, Window::Double, 0, kDoubleCells));
    for (int w = 0; w < kSubWindows; ++w) {
        // Each sub-window gets its own array, counted from its own start: w = 0 begins at cell 0,
        // w = 1 at cell kSubWindowCells.
        post.insert(QStringLiteral("tripple_betvalues_%1").arg(w),
                    stakesOf(board, Window::Triple, kSubWindowCells * w, kSubWindowCells));
    }
    return post;
}

BetPostRequest betPostRequest(const QJsonObject &post, const QString &gameServer, quint16 port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(gameServer);
    url.setPort(port);
    url.setPath(QStringLiteral("/index"));
    const QByteArray json = QJsonDocument(post).toJson(QJsonDocument::Compact);
    return {url, net::Form{{QStringLiteral("test1"), QString::fromUtf8(json)}}.encode()};
}

BetPostRequest betPostRequest(const TripleBoard &board, const QString &apiToken, qint64 playId,
                              const QString &gameServer, quint16 port)
{
    return betPostRequest(betPostObject(board, apiToken, playId), gameServer, port);
}

void postBoard(platform::HttpClient &http, TripleBoard &board, const QString &apiToken, qint64 playId,
               const QString &gameServer, quint16 port)
{
    postBoard(http, board, betPostRequest(board, apiToken, playId, gameServer, port), [](const platform::HttpResult &) {});
}

void postBoard(platform::HttpClient &http, TripleBoard &board, const BetPostRequest &request,
               std::function<void(const platform::HttpResult &)> outcome)
{
    http.post(request.url, request.body, std::move(outcome));
    // Does not depend on the outcome of the post. The request was built beforehand, so saving
    // cannot change what is sent.
    board.saveAsPrevious();
}

}  // namespace terminal::triple
