#pragma once

#include "net/api_client.h"

#include <QString>

#include <span>

namespace terminal::net {

// What follows the verb in the address.
enum class QueryForm {
    Random,          // "?" and a fresh random number
    TokenAndCookie,  // "?api_token=" token "&cookie=" random number
    Token,           // "?api_token=" token
};

// One API endpoint: its verb in the address, its query and the common
// variables the server expects with it.
struct Endpoint {
    Verb verb;
    QLatin1StringView name;
    QueryForm query;
    bool uid;
    bool gameId;
    bool dev;
};

// Every endpoint, one per Verb, in the order of the enum.
std::span<const Endpoint> endpointIndex();
const Endpoint &endpointOf(Verb verb);

}  // namespace terminal::net
