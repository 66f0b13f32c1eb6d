/*
 * Checks the ports that stand in for adapters until these are attached. Sound, secrets, HTTP and
 * print calls made early are held, then passed on in order by attach, with their handlers
 * receiving the adapter's answers. The logging adapters answer inside the call, so a test can
 * compare log and answers as soon as attach returns. The journal port holds nothing back: its
 * first use runs a load callback, which is expected to attach the real journal. If it attaches
 * none, rows are refused and queries come back empty.
 */
#include "platform/deferred_ports.h"
#include "platform/doubles/memory_journal.h"

#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

namespace terminal::platform {
namespace {

// Adapters that log what reaches them and answer at once.
struct LoggedSound : SoundPlayer {
    // Logs the cue's number and the loop count, so a held call that lost either argument would
    // show.
    void play(SoundCue cue, int loops) override { log << QStringLiteral("play %1x%2").arg(int(cue)).arg(loops); }
    void stopAll() override { log << QStringLiteral("stop"); }
    QStringList log;
};

// Write answers true and remove answers false, so answers delivered to the wrong handler can be
// told apart. Both accept an empty handler.
struct LoggedSecrets : Secrets {
    void read(const QString &key, ReadHandler handler) override
    {
        log << QStringLiteral("read ") + key;
        // The answer is made from the key, which shows that it came from this adapter and for this
        // request.
        handler(QStringLiteral("pw-of-") + key);
    }
    void write(const QString &key, const QString &secret, DoneHandler handler) override
    {
        log << QStringLiteral("write %1=%2").arg(key, secret);
        if (handler)
            handler(true);
    }
    void remove(const QString &key, DoneHandler handler) override
    {
        log << QStringLiteral("remove ") + key;
        if (handler)
            handler(false);
    }
    QStringList log;
};

struct LoggedHttp : HttpClient {
    void post(const QUrl &url, const QByteArray &formBody, Handler handler) override
    {
        log << url.toString() + u' ' + QString::fromUtf8(formBody);
        // Echoes the form body with a prefix, so the test sees both that the body arrived and that
        // the answer came back.
        handler({HttpOutcome::Completed, "ok:" + formBody, {}});
    }
    QStringList log;
};

TEST(DeferredPortsTest, CallsBeforeAttachReachTheAdapterInOrderAndLaterOnesAtOnce)
{
    DeferredSoundPlayer sound;
    LoggedSound real;
    sound.play(SoundCue::LoginMusic, 999);
    sound.stopAll();
    // Leaves the loop count to its default, which reaches the adapter as 1.
    sound.play(SoundCue::LoginClick);
    EXPECT_FALSE(sound.isAttached());
    sound.attach(real);
    EXPECT_EQ(real.log, (QStringList{QStringLiteral("play %1x999").arg(int(SoundCue::LoginMusic)), "stop",
                                     QStringLiteral("play %1x1").arg(int(SoundCue::LoginClick))}));
    sound.stopAll();
    // Three held calls and one direct one. A higher count would mean that held calls were
    // replayed.
    EXPECT_EQ(real.log.size(), 4);
    EXPECT_EQ(real.log.last(), QStringLiteral("stop"));
}

TEST(DeferredPortsTest, HandlersOfHeldRequestsGetTheAdaptersAnswers)
{
    DeferredSecrets secrets;
    LoggedSecrets realSecrets;
    std::optional<QString> read;
    QList<bool> done;
    secrets.read(QStringLiteral("k"), [&read](std::optional<QString> value) { read = value; });
    secrets.write(QStringLiteral("k"), QStringLiteral("s"), [&done](bool ok) { done << ok; });
    secrets.remove(QStringLiteral("k"), [&done](bool ok) { done << ok; });
    // Nothing has answered yet: the port does not invent a result while it holds a request.
    EXPECT_FALSE(read);
    secrets.attach(realSecrets);
    EXPECT_EQ(realSecrets.log, (QStringList{"read k", "write k=s", "remove k"}));
    EXPECT_EQ(read, QStringLiteral("pw-of-k"));
    // In the order of the calls: true from write, then false from remove.
    EXPECT_EQ(done, (QList<bool>{true, false}));

    DeferredHttpClient http;
    LoggedHttp realHttp;
    QByteArray body;
    http.post(QUrl(QStringLiteral("http://127.0.0.1/api/login")), "user=a",
              [&body](const HttpResult &result) { body = result.body; });
    EXPECT_TRUE(body.isEmpty());
    http.attach(realHttp);
    EXPECT_EQ(realHttp.log, (QStringList{"http://127.0.0.1/api/login user=a"}));
    EXPECT_EQ(body, "ok:user=a");
}

// Fails only the receipt coded "jammed". The done handler is called unchecked, so every job needs
// one.
struct LoggedPrinter : Printer {
    void print(const Receipt &receipt, Done done) override
    {
        log << receipt.code;
        done(receipt.code != QStringLiteral("jammed"));
    }
    QStringList log;
};

TEST(DeferredPortsTest, HeldPrintJobsReachThePrinterInOrderWithTheirOutcomes)
{
    DeferredPrinter printer;
    LoggedPrinter real;
    QList<bool> printed;
    // The failing job sits in the middle to show that a jam does not stop the jobs held behind it.
    for (const char *code : {"T-1", "jammed", "T-2"}) {
        Receipt receipt;
        receipt.code = QString::fromLatin1(code);
        printer.print(receipt, [&printed](bool ok) { printed << ok; });
    }
    EXPECT_TRUE(printed.isEmpty());
    printer.attach(real);
    EXPECT_EQ(real.log, (QStringList{"T-1", "jammed", "T-2"}));
    EXPECT_EQ(printed, (QList<bool>{true, false, true}));
}

// A row cannot wait: the first call loads the adapter there and then.
TEST(DeferredPortsTest, TheJournalIsLoadedAtTheFirstRowAndOnlyThen)
{
    MemoryJournal real;
    int loads = 0;
    // The callback refers to the journal still being constructed. That works because it runs on
    // first use and not in the constructor, as the zero count below confirms.
    DeferredJournal journal([&] {
        ++loads;
        journal.attach(real);
    });
    EXPECT_EQ(loads, 0);
    JournalEntry entry;
    entry.requestId = QStringLiteral("r1");
    entry.game = QStringLiteral("59");
    QString why;
    EXPECT_TRUE(journal.append(entry, &why));
    // The row that triggered the load is itself recorded, not lost to the loading.
    EXPECT_EQ(real.rows.size(), 1u);
    EXPECT_TRUE(journal.append(entry, &why));
    EXPECT_EQ(journal.unsettled(QStringLiteral("59")).size(), 0u);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(real.rows.size(), 2u);
}

// A load that brings nothing leaves nothing recorded, so nothing is sent.
TEST(DeferredPortsTest, AJournalThatDoesNotLoadRefusesEveryRowSayingWhy)
{
    int loads = 0;
    // Counts the attempt but attaches nothing, as a load that failed would.
    DeferredJournal journal([&loads] { ++loads; });
    QString why;
    EXPECT_FALSE(journal.append(JournalEntry{}, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(journal.unsettled(QStringLiteral("59")).empty());
    EXPECT_TRUE(journal.soldTickets(QStringLiteral("59")).isEmpty());
    // One append and two queries make three loads: a fruitless attempt is not remembered, and
    // queries trigger loading just as rows do.
    EXPECT_EQ(loads, 3) << "each call tries again";
    EXPECT_FALSE(journal.isAttached());
}

}  // namespace
}  // namespace terminal::platform
