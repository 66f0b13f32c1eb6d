// Reading the game server's frames: every type the client acts on, and what
// bad input does to each (dropped whole, or only its bad part left out).

#include "platform/text_socket.h"
#include "platform/zero_framer.h"
#include "triple/feed_message.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace terminal::triple {
namespace {

using net::Money;

// Fills kHistoryPlaces entries with one value, which gives a well-formed list: tenOf(0) as a bonus
// list means no bonus anywhere, and tenOf(-1) as a number list means every place is empty.
QJsonArray tenOf(int value)
{
    QJsonArray a;
    for (int i = 0; i < kHistoryPlaces; ++i)
        a.append(value);
    return a;
}

// The order matters, since the tests look up places by index. The list includes 0 and 999, the
// ends of the valid range, and -1 at index 5 as an empty place. 307 comes last, so a shifted or
// shortened list shows up at index 9.
QJsonArray historyNumbers()
{
    return {5, 17, 230, 999, 0, -1, 407, 88, 100, 307};
}

// A good frame that the bad-input cases vary one key at a time. Its bonus list mixes plain values
// with 0, 1, an empty string and null, so reading it also covers the entries that mean no bonus.
QJsonObject initialStart()
{
    return {{"messsage", "initial_start"}, {"last_trip_value", 3}, {"last_doub_value", 0}, {"last_sing_value", 7},
            {"time_left", 20}, {"historyapk", historyNumbers()},
            {"historyB", QJsonArray{0, 1, 2, "", QJsonValue(), 15, 3, 0, 0, 2}}};
}

// The wins deliberately come in different forms: fractional numbers, a whole number sent as text
// ("90") and a plain 0. They are nonzero except doubleWin, so a win wrongly reset to 0 can be told
// from one that was kept.
QJsonObject angleNo()
{
    return {{"messsage", "angle_no"}, {"value_triple", 4}, {"value_double", 0}, {"value_single", 7},
            {"triple_center_position", 3}, {"winamount", 2790.5}, {"singleWin", "90"}, {"doubleWin", 0},
            {"tripleWin", 2700.5}, {"historyapk", historyNumbers()}, {"historyB", tenOf(0)}};
}

QByteArray text(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Takes the object by value, so the caller's frame stays unchanged. An Undefined value removes the
// key, while Null stores a JSON null; this lets the cases below test an absent key and a null one
// separately.
QJsonObject with(QJsonObject o, const char *key, const QJsonValue &value)
{
    if (value.isUndefined())
        o.remove(QLatin1String(key));
    else
        o.insert(QLatin1String(key), value);
    return o;
}

TEST(FeedMessage, InitialStartCarriesDigitsClockAndHistory)
{
    // The variant needs a name of its own because get_if returns a pointer into it; a temporary
    // would be gone before the checks run.
    const FeedMessage read = readFeedMessage(text(initialStart()));
    const auto *m = std::get_if<InitialStart>(&read);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->last, (Digits{3, 0, 7}));
    EXPECT_EQ(m->timeLeft, 20);
    // Must be an ASSERT, since the next lines dereference the optional.
    ASSERT_TRUE(m->history);
    EXPECT_EQ(m->history->numbers, (std::array<int, 10>{5, 17, 230, 999, 0, -1, 407, 88, 100, 307}));
    EXPECT_EQ(m->history->bonuses, (std::array<int, 10>{1, 1, 2, 1, 1, 15, 3, 1, 1, 2}))
        << "0, 1, empty and null are no bonus";
    // Index 5 holds the -1. The 0 at index 4 is a real number, not an empty place.
    EXPECT_TRUE(m->history->isEmpty(5));
}

TEST(FeedMessage, AngleNoCarriesResultWinsAndMultiplier)
{
    const FeedMessage read = readFeedMessage(text(angleNo()));
    const auto *m = std::get_if<AngleNo>(&read);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->result, (Digits{4, 0, 7}));
    // The digits combine as hundreds, tens and units: 4 * 100 + 0 * 10 + 7 = 407.
    EXPECT_EQ(m->result.number(), 407);
    EXPECT_EQ(m->multiplier, 3);
    // Compares the decimal text, so the half point has to survive the reading exactly.
    EXPECT_EQ(m->win.toPlainString(), "2790.5");
    EXPECT_EQ(m->singleWin, Money::points(90));
    EXPECT_EQ(m->doubleWin, Money());
    EXPECT_EQ(m->tripleWin.toPlainString(), "2700.5");
    ASSERT_TRUE(m->history);
    EXPECT_EQ(m->history->numbers[9], 307);
}

TEST(FeedMessage, StartTimerAndTheTypesWithoutAction)
{
    const QJsonObject start{{"messsage", "start_timer"}, {"last_trip_value", 9}, {"last_doub_value", 9},
                            {"last_sing_value", 9}, {"historyapk", tenOf(-1)}, {"historyB", tenOf(0)}};
    const FeedMessage read = readFeedMessage(text(start));
    const auto *m = std::get_if<StartTimer>(&read);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->last, (Digits{9, 9, 9}));
    ASSERT_TRUE(m->history);
    EXPECT_EQ(*m->history, History()) << "ten -1: every place empty";

    // A type the reader doesn't know is not an error: it becomes NoAction, which keeps the type's
    // name, rather than an unreadable frame.
    for (const char *type : {"time_reset", "something_new"}) {
        const FeedMessage other = readFeedMessage(text({{"messsage", type}, {"msg", "x"}}));
        ASSERT_TRUE(std::holds_alternative<NoAction>(other)) << type;
        EXPECT_EQ(std::get<NoAction>(other).type, type);
    }
    EXPECT_TRUE(std::holds_alternative<BetNotAccepted>(
        readFeedMessage(text({{"messsage", "bet_not_accepted"}, {"msg", "Draw closed"}}))));
}

// What each kind of bad input does. `kind` is the variant index expected.
struct BadCase {
    const char *what;
    QByteArray frame;
    size_t kind;
};

// These are positions in the FeedMessage variant, so they must be changed along with the order of
// its alternatives.
constexpr size_t kUnreadable = 0, kInitial = 2, kStart = 3, kAngle = 4;

class FeedMessageBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(FeedMessageBadInput, IsDroppedOrKeepsOnlyTheGoodParts)
{
    const BadCase &c = GetParam();
    EXPECT_EQ(readFeedMessage(c.frame).index(), c.kind) << c.what;
}

// What decides is whether the message still makes sense without the bad key. An initial start
// needs a whole, non-negative time_left (the text "20" will do) but survives bad digits; an
// angle_no needs its three result digits but survives bad wins or history. Only the resulting kind
// is checked here; BadPartsAreLeftOut checks what the surviving fields hold.
INSTANTIATE_TEST_SUITE_P(
    Frames, FeedMessageBadInput,
    ::testing::Values(
        BadCase{"not JSON", "{\"messsage\":\"angle_no\"", kUnreadable},
        BadCase{"an array", "[{\"messsage\":\"angle_no\"}]", kUnreadable},
        BadCase{"a number", "42", kUnreadable},
        BadCase{"binary noise", QByteArray("\xff\xfe{\x01", 4), kUnreadable},
        BadCase{"no type", "{\"time_left\":3}", kUnreadable},
        BadCase{"type not text", "{\"messsage\":7}", kUnreadable},
        BadCase{"time_left missing", text(with(initialStart(), "time_left", QJsonValue::Undefined)), kUnreadable},
        BadCase{"time_left negative", text(with(initialStart(), "time_left", -1)), kUnreadable},
        BadCase{"time_left a fraction", text(with(initialStart(), "time_left", 20.5)), kUnreadable},
        BadCase{"time_left as text", text(with(initialStart(), "time_left", "20")), kInitial},
        BadCase{"initial digit out of range", text(with(initialStart(), "last_sing_value", 10)), kInitial},
        BadCase{"initial digit missing", text(with(initialStart(), "last_trip_value", QJsonValue::Undefined)), kInitial},
        BadCase{"result digit out of range", text(with(angleNo(), "value_triple", -1)), kUnreadable},
        BadCase{"result digit as object", text(with(angleNo(), "value_double", QJsonObject())), kUnreadable},
        BadCase{"win not a number", text(with(angleNo(), "winamount", "lots")), kAngle},
        BadCase{"win negative", text(with(angleNo(), "singleWin", -9)), kAngle},
        BadCase{"win absent", text(with(angleNo(), "winamount", QJsonValue::Undefined)), kAngle},
        BadCase{"win null", text(with(angleNo(), "winamount", QJsonValue::Null)), kAngle},
        BadCase{"history an object", text(with(angleNo(), "historyapk", QJsonObject())), kAngle},
        BadCase{"start digits bad", text({{"messsage", "start_timer"}, {"last_trip_value", "x"}}), kStart}));

// Parts of a message that are left out or read as empty, the rest kept.
TEST(FeedMessage, BadPartsAreLeftOut)
{
    // std::get throws if the frame was dropped or read as another kind, so a call also proves that
    // the message survived the bad key.
    const auto initialWith = [](const char *key, const QJsonValue &value) {
        return std::get<InitialStart>(readFeedMessage(text(with(initialStart(), key, value))));
    };
    EXPECT_FALSE(initialWith("historyapk", 5).history) << "not an array";
    EXPECT_FALSE(initialWith("historyapk", QJsonArray{1, 2, 3}).history) << "fewer than ten";
    // The first ten entries are good, so only the count can be the reason for refusing the list.
    QJsonArray eleven = historyNumbers();
    eleven.append(1);
    EXPECT_FALSE(initialWith("historyapk", eleven).history) << "more than ten";
    EXPECT_EQ(initialWith("historyapk", eleven).timeLeft, 20) << "the clock is kept";

    // Unlike a wrong count, a bad entry costs only its own place: 1000 and -2 become -1, the text
    // "12" becomes 12, and 12.5, true and null become -1.
    const auto places = initialWith("historyapk", QJsonArray{1000, -2, "12", 12.5, true, QJsonValue(), 0, 999, -1, 5});
    ASSERT_TRUE(places.history);
    EXPECT_EQ(places.history->numbers, (std::array<int, 10>{-1, -1, 12, -1, -1, -1, 0, 999, -1, 5}))
        << "out of range, fractions and other types are empty places";

    // The list has four entries instead of ten, so even its valid 2 is not used.
    const auto bonuses = initialWith("historyB", QJsonArray{16, -3, "x", 2});
    ASSERT_TRUE(bonuses.history) << "a bad bonus list keeps the numbers";
    EXPECT_EQ(bonuses.history->bonuses, History().bonuses) << "and counts as no bonus";
    EXPECT_EQ(bonuses.history->numbers[9], 307);

    for (const QJsonValue &multiplier :
         {QJsonValue(0), QJsonValue(1), QJsonValue(-3), QJsonValue(1000), QJsonValue("x"), QJsonValue()}) {
        const auto m = std::get<AngleNo>(readFeedMessage(text(with(angleNo(), "triple_center_position", multiplier))));
        EXPECT_EQ(m.multiplier, kNoBonus);
    }
    // Together with the loop above this fixes the range for a drawn multiplier: 999 is kept, 1000
    // counts as no bonus. History bonuses have a tighter limit, kMaxShownMultiplier.
    for (const int beyondTheLooks : {16, 20, 999}) {
        const auto m = std::get<AngleNo>(readFeedMessage(text(with(angleNo(), "triple_center_position", beyondTheLooks))));
        EXPECT_EQ(m.multiplier, beyondTheLooks) << "a bonus without a look of its own is still a bonus";
    }

    // One bad key leaves only itself out: the clock and the result still count.
    const auto initial = initialWith("last_sing_value", 10);
    EXPECT_FALSE(initial.last) << "the last-draw digits stay as they were";
    EXPECT_EQ(initial.timeLeft, 20);
    EXPECT_TRUE(initial.history);
    // Pairs each JSON key with the field it fills, so one loop can break a win and then look at
    // exactly that field.
    const std::pair<const char *, Money AngleNo::*> wins[] = {{"winamount", &AngleNo::win},
                                                              {"singleWin", &AngleNo::singleWin},
                                                              {"doubleWin", &AngleNo::doubleWin},
                                                              {"tripleWin", &AngleNo::tripleWin}};
    for (const auto &[key, win] : wins) {
        for (const QJsonValue &bad : {QJsonValue("lots"), QJsonValue(-9), QJsonValue(QJsonObject())}) {
            const auto m = std::get<AngleNo>(readFeedMessage(text(with(angleNo(), key, bad))));
            EXPECT_EQ(m.result, (Digits{4, 0, 7})) << key;
            EXPECT_EQ(m.*win, Money()) << key << " counts 0";
            // tripleWin is 2700.5 in the good frame, so it may be zero only when its own key was
            // the one broken.
            EXPECT_EQ(m.tripleWin == Money(), std::string_view(key) == "tripleWin") << key << ": the others kept";
        }
    }
    const auto start = std::get<StartTimer>(readFeedMessage(text({{"messsage", "start_timer"}, {"last_trip_value", "x"}})));
    EXPECT_FALSE(start.last);
    EXPECT_FALSE(start.history);
}

// The framer and the reader together, as the socket adapter runs them.
TEST(FeedMessage, FramesSplitOverReadsOrSharingOneRead)
{
    QJsonObject withText = angleNo();
    withText.insert("msg", QStringLiteral("gewinn \u00fc\u20ac"));  // multi-byte UTF-8 to split inside
    // The lone zero byte is an empty frame between two real ones. It must yield nothing, which is
    // why three kinds are expected below and not four.
    const QByteArray wire = platform::ZeroFramer::frame(text(initialStart())) + platform::ZeroFramer::frame(text(withText))
                            + QByteArray(1, '\0') + platform::ZeroFramer::frame("[1]");

    // Chunks of one byte cut inside the multi-byte characters and between text and terminator; the
    // last size delivers the whole stream in a single read.
    for (const qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(7), wire.size()}) {
        // A framer holds the unfinished frame between reads, so each chunk size starts with a new
        // one.
        platform::ZeroFramer framer(platform::TextSocket::kMaxMessageBytes);
        QList<size_t> kinds;
        for (qsizetype at = 0; at < wire.size(); at += chunk) {
            for (const QByteArray &frame : framer.feed(wire.mid(at, chunk)))
                kinds.append(readFeedMessage(frame).index());
        }
        EXPECT_EQ(kinds, (QList<size_t>{kInitial, kAngle, kUnreadable})) << "chunk " << chunk;
    }
}

TEST(FeedMessage, AFramePastTheCapStopsTheStream)
{
    platform::ZeroFramer framer(platform::TextSocket::kMaxMessageBytes);
    // Exactly the cap, with no terminator yet, so no frame is due.
    EXPECT_TRUE(framer.feed(QByteArray(platform::TextSocket::kMaxMessageBytes, ' ')).isEmpty());
    // One more byte goes past the cap. The complete, good frame in the same read must not come out
    // either: after an overflow the framer delivers nothing from it.
    EXPECT_TRUE(framer.feed(QByteArray(1, ' ') + platform::ZeroFramer::frame(text(initialStart()))).isEmpty());
    EXPECT_TRUE(framer.overflowed());
}

// Every cut of a good frame and every single-byte change of it reads as
// either nothing or a message whose digits and wins are in range.
TEST(FeedMessage, CutAndChangedFramesReadSafely)
{
    const auto sane = [](const FeedMessage &m) {
        const auto inRange = [](const Digits &d) {
            return d.hundreds >= 0 && d.hundreds <= 9 && d.tens >= 0 && d.tens <= 9 && d.units >= 0 && d.units <= 9;
        };
        const auto historySane = [](const std::optional<History> &h) {
            if (!h)
                return true;
            for (int i = 0; i < kHistoryPlaces; ++i) {
                // -1 is allowed as the empty place, and the lowest bonus is kNoBonus, not 0.
                if (h->numbers[size_t(i)] < -1 || h->numbers[size_t(i)] > 999 || h->bonuses[size_t(i)] < kNoBonus
                    || h->bonuses[size_t(i)] > kMaxShownMultiplier)
                    return false;
            }
            return true;
        };
        if (const auto *a = std::get_if<AngleNo>(&m))
            return inRange(a->result) && a->win >= Money() && a->multiplier >= kNoBonus && historySane(a->history);
        if (const auto *i = std::get_if<InitialStart>(&m))
            return (!i->last || inRange(*i->last)) && i->timeLeft >= 0 && historySane(i->history);
        // Dropped frames pass, and so do other kinds, since a changed byte can hit the type's name
        // and turn the message into one without action.
        return true;
    };
    for (const QByteArray &frame : {text(angleNo()), text(initialStart())}) {
        // Runs from the empty frame up to one byte short of the full one.
        for (qsizetype cut = 0; cut < frame.size(); ++cut)
            ASSERT_TRUE(sane(readFeedMessage(frame.left(cut)))) << cut;
        for (qsizetype at = 0; at < frame.size(); ++at) {
            // The minus sign and the 9 can leave valid JSON with a different number: a minus over
            // the first digit of 2790.5 gives -790.5, a negative win that has to count as 0. The
            // others mostly hit the structure or the text encoding.
            for (const char byte : {'-', '9', '"', '\0', '\xff', '['}) {
                // A new copy for each change, so that only one byte ever differs from the good
                // frame.
                QByteArray changed = frame;
                changed[at] = byte;
                ASSERT_TRUE(sane(readFeedMessage(changed))) << changed.toStdString();
            }
        }
    }
}

TEST(FeedMessage, HelloNamesTheAgentAndDevice)
{
    // Parsed back before comparing, so key order and spacing don't matter. The & in the token has
    // to arrive unchanged, and the device number stays text.
    const QJsonObject hello = QJsonDocument::fromJson(helloMessage("t0k&n", "2")).object();
    EXPECT_EQ(hello, (QJsonObject{{"hello", "initial_start"}, {"api_token", "t0k&n"}, {"dev", "2"}}));
}

}  // namespace
}  // namespace terminal::triple
