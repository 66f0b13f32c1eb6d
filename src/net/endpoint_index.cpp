/*
 * Holds what differs between the API verbs in one compile-time table: the name in the address, the
 * query form and which common variables go along. Lookup is by position, the enum value being the
 * row index, and static assertions stop the build when the rows and the enum order drift apart.
 */
#include "net/endpoint_index.h"

#include <array>

namespace terminal::net {

namespace {

using namespace Qt::StringLiterals;

// Named flags let the table read by column. Uid, GameId and Dev are the same true, so the compiler
// will not notice one placed in another's column.
constexpr bool Uid = true, GameId = true, Dev = true, No = false;

constexpr std::array kEndpoints{
    //        verb                 name                 query                      uid  game_id  dev
    Endpoint{Verb::Login,          "login"_L1,          QueryForm::Random,         No,  No,      Dev},
    Endpoint{Verb::Credit,         "credit"_L1,         QueryForm::TokenAndCookie, No,  No,      No},
    Endpoint{Verb::ChangePassword, "changepassword"_L1, QueryForm::Token,          No,  No,      No},
    Endpoint{Verb::Start,          "start"_L1,          QueryForm::Token,          Uid, GameId,  No},
    Endpoint{Verb::Time,           "time"_L1,           QueryForm::Token,          No,  GameId,  No},
    Endpoint{Verb::Init,           "init"_L1,           QueryForm::Token,          No,  GameId,  No},
    Endpoint{Verb::Bet,            "bet"_L1,            QueryForm::Token,          Uid, GameId,  Dev},
    Endpoint{Verb::Win,            "win"_L1,            QueryForm::Token,          Uid, GameId,  Dev},
    Endpoint{Verb::Take,           "take"_L1,           QueryForm::Token,          Uid, GameId,  Dev},
    Endpoint{Verb::ClaimAll,       "claimall"_L1,       QueryForm::Token,          Uid, GameId,  Dev},
    Endpoint{Verb::CancelBet,      "cancelbet"_L1,      QueryForm::Token,          Uid, GameId,  Dev},
    Endpoint{Verb::Reprint,        "reprint"_L1,        QueryForm::Token,          Uid, GameId,  Dev},
    Endpoint{Verb::GameSummary,    "gamesummary"_L1,    QueryForm::Token,          No,  GameId,  No},
    Endpoint{Verb::DrawTime,       "drawtime"_L1,       QueryForm::Token,          No,  GameId,  No},
    Endpoint{Verb::Report,         "report"_L1,         QueryForm::Token,          No,  GameId,  No},
};

// endpointOf() indexes by the enum value.
constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < kEndpoints.size(); ++i)
        if (static_cast<std::size_t>(kEndpoints[i].verb) != i)
            return false;
    return true;
}
static_assert(inEnumOrder());
// The order check passes for a table that merely lacks its last rows; this one ties the length to
// the enum, and covers a new verb only while Report stays the last enumerator.
static_assert(kEndpoints.size() == static_cast<std::size_t>(Verb::Report) + 1);

}  // namespace

std::span<const Endpoint> endpointIndex()
{
    return kEndpoints;
}

const Endpoint &endpointOf(Verb verb)
{
    // at() throws std::out_of_range for a value outside the table. The reference points into
    // static storage, so callers may keep it.
    return kEndpoints.at(static_cast<std::size_t>(verb));
}

QString verbName(Verb verb)
{
    return endpointOf(verb).name;
}

}  // namespace terminal::net
