// terminal-standin: the operator stand-in as a program, for the demo.

#include "server_tls.h"
#include "standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

using namespace terminal::standin;

// Turns the command line into StandinOptions, starts one Standin and hands control to the event
// loop. Exit code 2 means an option or file could not be used, and 1 means start() failed, for
// instance on a port already taken.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("terminal-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Operator stand-in: API host and Triple game server."));
    parser.addHelpOption();
    const QCommandLineOption address(QStringLiteral("address"), "Address to listen on (default 127.0.0.1).", "ip", "127.0.0.1");
    const QCommandLineOption apiPort(QStringLiteral("api-port"), "API host port (default 18480).", "port", "18480");
    const QCommandLineOption socketPort(QStringLiteral("socket-port"), "Triple socket port (default 16140).", "port", "16140");
    const QCommandLineOption betPort(QStringLiteral("bet-port"), "Triple bet post port (default 17140).", "port", "17140");
    const QCommandLineOption seed(QStringLiteral("seed"), "Seed of the draw results (default: random).", "number");
    const QCommandLineOption agents(QStringLiteral("agents"), "Agents seed file (default: the built-in demo agents).", "file",
                                    ":/standin/demo_agents.json");
    const QCommandLineOption version(QStringLiteral("client-version"), "Client version the login reply names (default 1.0).",
                                     "version", "1.0");
    const QCommandLineOption testControls(QStringLiteral("test-controls"), "Serve POST /test/<control> on the API host.");
    const QCommandLineOption tlsCert(QStringLiteral("tls-cert"),
                                     "Serve the API host over HTTPS with this PEM certificate (and its chain).", "file");
    const QCommandLineOption tlsKey(QStringLiteral("tls-key"), "The PEM private key of --tls-cert.", "file");
    parser.addOptions({address, apiPort, socketPort, betPort, seed, agents, version, testControls, tlsCert, tlsKey});
    // process() ends the program itself on --help or an unknown option, so the code below sees
    // only options that parsed.
    parser.process(app);

    QTextStream out(stdout), err(stderr);
    StandinOptions options;
    options.address = QHostAddress(parser.value(address));
    // ok4 starts true because without --seed no conversion runs to set it, and the check below
    // must still pass.
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = true;
    // toUShort() reports failure for text that is not a number and for values above 65535. 0
    // passes and asks for any free port.
    options.apiPort = parser.value(apiPort).toUShort(&ok1);
    options.socketPort = parser.value(socketPort).toUShort(&ok2);
    options.betPort = parser.value(betPort).toUShort(&ok3);
    // The seed is printed at startup, so a run that drew a random one can be repeated by passing
    // that number as --seed.
    options.seed = parser.isSet(seed) ? parser.value(seed).toULongLong(&ok4) : QRandomGenerator::system()->generate64();
    options.clientVersion = parser.value(version);
    options.testControls = parser.isSet(testControls);
    // QHostAddress parses IP addresses only and resolves no names, so a host name leaves it null
    // and is refused here.
    if (options.address.isNull() || !ok1 || !ok2 || !ok3 || !ok4) {
        err << "terminal-standin: bad address, port or seed\n";
        return 2;
    }
    // The default path starts with ":/", a Qt resource inside the program, and QFile opens it like
    // a file on disk.
    QFile file(parser.value(agents));
    QString error;
    if (file.open(QIODevice::ReadOnly))
        options.agents = readAgentSeeds(file.readAll(), &error);
    else
        error = file.errorString();
    // One test serves both failures: a file that did not open leaves the list empty, as does
    // content that readAgentSeeds() could not read.
    if (options.agents.isEmpty()) {
        err << "terminal-standin: cannot read agents from " << file.fileName() << ": " << error << "\n";
        return 2;
    }

    // Either option alone enters this branch, so --tls-cert without --tls-key ends with an error
    // on the empty key path instead of starting over plain HTTP.
    if (parser.isSet(tlsCert) || parser.isSet(tlsKey)) {
        options.apiTls = readServerTls(parser.value(tlsCert), parser.value(tlsKey), &error);
        if (!options.apiTls) {
            err << "terminal-standin: --tls-cert and --tls-key: " << error << "\n";
            return 2;
        }
    }

    Standin standin(options);
    if (!standin.start(&error)) {
        err << "terminal-standin: " << error << "\n";
        return 1;
    }
    const QString host = options.address.toString();
    out << "Operator stand-in, seed " << options.seed << (options.testControls ? ", test controls ON" : "") << "\n"
        << "  API host        " << (options.apiTls ? "https://" : "http://") << host << ":" << standin.apiPort() << "/api/<verb>\n"
        << "  Triple socket   " << host << ":" << standin.socketPort() << "\n"
        << "  Triple bet post http://" << host << ":" << standin.betPort() << "/index\n"
        << "Agents (user name / password):\n";
    // Passwords are listed from the seeds, since the books keep only a salted digest of them.
    for (const AgentSeed &agent : options.agents) {
        out << "  " << agent.user << " / " << agent.password << "   balance " << agent.credit.toPlainString()
            << (agent.blocked ? "   (blocked)" : "") << "\n";
    }
    // exec() blocks for as long as the program serves, so text still in the stream's buffer would
    // not show until the end.
    out.flush();
    return app.exec();
}
