/*
 * Turns a command line into one of three jobs on a journal opened read-only: checking the chain,
 * listing unsettled requests, or printing one day's rows. The check ends the run by itself; both
 * listings turn entries into text cells with cellsOf and leave through print, which puts the
 * header on top and picks CSV or a table. Exit status 2 means a bad command line, 1 a journal that
 * can't be read or a chain that doesn't hold, and 0 success.
 */
#include "app/journal_command/journal_command.h"

#include "catalog/game_catalog.h"
#include "platform/qt/sqlite_journal.h"

#include <QCommandLineParser>
#include <QDate>

#include <algorithm>

namespace terminal::app {

namespace {

using platform::ChainedRow;
using platform::JournalEntry;

// "request" is the row number of the request a row belongs to (its own on a
// request row): the column a spreadsheet joins an outcome to its stakes by.
const QStringList kHeader = {QStringLiteral("row"),     QStringLiteral("request"), QStringLiteral("time"),
                             QStringLiteral("kind"),    QStringLiteral("verb"),    QStringLiteral("game"),
                             QStringLiteral("draw"),    QStringLiteral("agent"),   QStringLiteral("status"),
                             QStringLiteral("ticket"),  QStringLiteral("balance"), QStringLiteral("details")};

// The cells must stay in the order of kHeader; nothing else ties a value to its column. A zero
// seq, draw or uid gives an empty cell instead of a 0.
QStringList cellsOf(qint64 seq, const JournalEntry &e, const QHash<QString, qint64> &requestRows)
{
    // An id missing from the map gives 0, which is printed as an empty cell.
    const qint64 request = requestRows.value(e.requestId);
    QString details = e.variables;
    if (!e.note.isEmpty())
        details = details.isEmpty() ? e.note : details + QStringLiteral(" ") + e.note;
    return {seq ? QString::number(seq) : QString(), request ? QString::number(request) : QString(), e.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            platform::kindName(e.kind), e.verb, e.game, e.draw ? QString::number(e.draw) : QString(),
            e.uid ? QString::number(e.uid) : QString(), e.status, e.ticketId, e.balance, details};
}

// Quotes a field only if it holds a comma, a quote or a line feed, and doubles the quotes inside:
// 5" roll becomes "5"" roll".
QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

void printCsv(const std::vector<QStringList> &rows, QTextStream &out)
{
    for (const QStringList &row : rows) {
        QStringList fields;
        for (const QString &cell : row)
            fields.append(csvField(cell));
        out << fields.join(u',') << '\n';
    }
}

// Columns padded to their widest cell; the last one runs free.
void printTable(const std::vector<QStringList> &rows, QTextStream &out)
{
    // One width per header column, so a row must not have more cells than kHeader. The last column
    // keeps width 0 because it is never padded.
    QList<qsizetype> widths(kHeader.size(), 0);
    for (const QStringList &row : rows) {
        for (qsizetype c = 0; c + 1 < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    }
    for (const QStringList &row : rows) {
        QString line;
        // Two spaces part the columns: if the widest cell has 6 characters, each cell but the last
        // is filled up to 8.
        for (qsizetype c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
        out << line.trimmed() << '\n';
    }
}

// Takes its own copy of the rows to put the header in. With no rows the header is still printed.
void print(std::vector<QStringList> rows, bool csv, QTextStream &out)
{
    rows.insert(rows.begin(), kHeader);
    if (csv)
        printCsv(rows, out);
    else
        printTable(rows, out);
}

int verify(platform::SqliteJournal &journal, QTextStream &out, QTextStream &err)
{
    // A seq of 0 says that the check itself could not be made; any other value is the row where
    // the chain breaks.
    if (const auto broken = journal.verify()) {
        if (broken->seq == 0)
            err << "Cannot check the journal: " << broken->reason << '\n';
        else
            err << "Row " << broken->seq << " breaks the chain: " << broken->reason << '\n';
        return 1;
    }
    // Reads the rows of all days, for the count and the range; front() and back() need the empty
    // case handled first.
    const auto rows = journal.rows();
    if (rows.empty())
        out << "The chain holds: the journal is empty.\n";
    else
        out << "The chain holds: " << rows.size() << " rows, row " << rows.front().seq << " to row "
            << rows.back().seq << ".\n";
    return 0;
}

}  // namespace

int runJournalCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    return runJournalCommand(arguments, terminalGames(), out, err);
}

int runJournalCommand(const QStringList &arguments, const catalog::GameCatalog &games, QTextStream &out,
                      QTextStream &err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The terminal's money journal."));
    const QCommandLineOption file(QStringLiteral("file"), QStringLiteral("The journal file."), QStringLiteral("path"));
    const QCommandLineOption day(QStringLiteral("day"), QStringLiteral("The day to print (YYYY-MM-DD)."),
                                 QStringLiteral("day"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Print CSV."));
    const QCommandLineOption unsettled(QStringLiteral("unsettled"), QStringLiteral("List what is still unsettled."));
    const QCommandLineOption check(QStringLiteral("verify"), QStringLiteral("Check the chain of rows."));
    parser.addOptions({file, day, csv, unsettled, check});
    parser.addHelpOption();
    // parse() hands errors back, where process() would print them and end the program, so the
    // caller's streams and exit status are used.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    // A day that doesn't exist, such as 2026-02-30, gives an invalid date and is refused even if
    // --unsettled or --verify would not use it.
    const QDate date = parser.isSet(day) ? QDate::fromString(parser.value(day), Qt::ISODate) : QDate::currentDate();
    if (!date.isValid()) {
        err << "Not a day: " << parser.value(day) << " (YYYY-MM-DD)\n";
        return 2;
    }
    platform::SqliteJournal journal(parser.value(file), platform::SqliteJournal::Access::ReadOnly);
    if (parser.isSet(check))
        return verify(journal, out, err);
    // Only a journal that can't be checked at all stops a listing. A break at a numbered row
    // doesn't: the rows are still printed, and --verify reports it.
    if (const auto broken = journal.verify(); broken && broken->seq == 0) {
        err << "Cannot read the journal: " << broken->reason << '\n';
        return 1;
    }
    std::vector<QStringList> rows;
    const QHash<QString, qint64> requestRows = journal.requestRows();
    if (parser.isSet(unsettled)) {
        // The day plays no part here. These entries come without a row number, so 0 is passed and
        // the "row" cell stays empty.
        for (const catalog::GameDescription &game : games.games()) {
            for (const JournalEntry &entry : journal.unsettled(game.gameId))
                rows.push_back(cellsOf(0, entry, requestRows));
        }
    } else {
        for (const ChainedRow &row : journal.rows(date.toString(Qt::ISODate)))
            rows.push_back(cellsOf(row.seq, row.entry, requestRows));
    }
    print(std::move(rows), parser.isSet(csv), out);
    return 0;
}

}  // namespace terminal::app
