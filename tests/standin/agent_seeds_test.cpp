// The agents seed file: the demo file the demo starts with, and files that
// must be refused rather than loaded half right.

#include "standin_harness.h"

#include <QFile>

namespace terminal::standin::testing {
namespace {

QByteArray demoFile()
{
    QFile file(QStringLiteral(STANDIN_DEMO_AGENTS));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << STANDIN_DEMO_AGENTS;
    // A failed open is only an EXPECT, so the test goes on with an empty array, and the caller's
    // check on the number of seeds then stops it.
    return file.readAll();
}

TEST(AgentSeeds, theDemoFileLoadsAndItsAgentsSignInWithThePrintedPasswords)
{
    QString error;
    const QList<AgentSeed> seeds = readAgentSeeds(demoFile(), &error);
    // Must be an ASSERT, since the lines below index into the list.
    ASSERT_EQ(seeds.size(), 4) << error.toStdString();
    EXPECT_EQ(seeds[1].credit, *Money::parse(u"250.5"));
    EXPECT_EQ(seeds[2].credit, *Money::parse(u"100.1"));  // a JSON number, read exactly
    EXPECT_EQ(seeds[1].jokerFlag, 1);
    EXPECT_EQ(seeds[2].commissionPercent, 5);

    const StandinClock clock = StandinClock::manual(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    OperatorBooks books(clock, 7);
    for (const AgentSeed &seed : seeds)
        books.addAgent(seed);
    for (const AgentSeed &seed : seeds) {
        // Reset for each seed, so that a pointer from an earlier login cannot pass for the result
        // of a blocked one.
        Agent *agent = nullptr;
        const QString refused = books.login(seed.user, seed.password, &agent);
        EXPECT_EQ(refused, seed.blocked ? "User blocked" : "") << seed.user.toStdString();
        EXPECT_EQ(agent != nullptr, !seed.blocked);
        // Looked up by uid rather than through agent, which is null for a blocked seed.
        EXPECT_NE(books.agent(seed.uid)->digest, seed.password.toUtf8()) << "only a digest is kept";
    }
}

TEST(AgentSeeds, filesThatCannotBeLoadedWholeAreRefused)
{
    // Leaves the agent object open after its uid, so members must start with a comma: passing ,
    // "credit": 5 gives one complete agent.
    const auto agent = [](const char *members) {
        return QByteArray(R"({"agents": [{"username": "a", "password": "p", "uid": 1)") + members + "}]}";
    };
    const struct {
        const char *what;
        QByteArray json;
    } cases[] = {
        {"not JSON", "agents: none"},
        {"no agents list", R"({"users": []})"},
        {"no password", R"({"agents": [{"username": "a", "uid": 1, "credit": 5}]})"},
        {"no uid", R"({"agents": [{"username": "a", "password": "p", "credit": 5}]})"},
        {"credit not a number", agent(R"(, "credit": "lots")")},
        {"commission above 100", agent(R"(, "credit": 5, "commission_percent": 150)")},
        {"name given twice", R"({"agents": [{"username": "a", "password": "p", "uid": 1, "credit": 5},
                                            {"username": "a", "password": "q", "uid": 2, "credit": 5}]})"},
        {"uid given twice", R"({"agents": [{"username": "a", "password": "p", "uid": 1, "credit": 5},
                                           {"username": "b", "password": "q", "uid": 1, "credit": 5}]})"},
    };
    QString none;
    // Shows that the helper's own text loads once a proper credit is added, so the cases built
    // with it are refused for the member they add.
    ASSERT_EQ(readAgentSeeds(agent(R"(, "credit": 5)"), &none).size(), 1) << none.toStdString();
    for (const auto &c : cases) {
        QString error;
        // In the two duplicate cases the first agent is valid alone, so an empty list shows that
        // nothing is kept from a refused file.
        EXPECT_TRUE(readAgentSeeds(c.json, &error).isEmpty()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

}  // namespace
}  // namespace terminal::standin::testing
