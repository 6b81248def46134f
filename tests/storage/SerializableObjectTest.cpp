/*
 * Checks that records survive being written and read back as text and as binary, and how malformed
 * input is handled. A test record lists its fields once in Serialize, and the same calls run for
 * writing, reading and visiting, so their order fixes the binary layout. Inner and Outer supply
 * nested records and mixed field kinds; Outer::Fill gives known values and ExpectSame compares two
 * Outers. Tests that count messages make a SerializerLog before the call they watch. The death
 * test runs its reads in a child process under a memory cap.
 */
#include "storage/SerializableObject.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <any>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <locale>
#include <string>
#include <vector>

#include "common/SerializerLog.h"
#include "engine/Exceptions.h"

using game::DateTime;
using game::DateTimeKind;
using game::TimeSpan;
using game::Ser::SerializableObject;

namespace {

enum class Shade : std::int32_t { None = 0, Red = 1, Blue = 7 };

struct Inner : SerializableObject {
    std::int32_t x = 0;
    std::string s = "none";
    Inner* child = nullptr;
    void Serialize() override {
        SerializeInt("x", x, 0);
        SerializeString("s", s, "none");
        // A null child leaves the key out instead of passing null on, which fails in some passes,
        // and this also ends a chain of Inners. A reader must have its own child set before the
        // read to receive the nested values.
        if (child != nullptr) SerializeObject("c", child);
        SerializableObject::Serialize();
    }
};

struct Outer : SerializableObject {
    // base64Strings picks the text form of string fields: Base64 when true, bar escapes when
    // false. Writer and reader have to agree, since the text carries no mark of which was used.
    explicit Outer(bool base64 = true) { base64Strings = base64; }
    std::int32_t a = 0;
    std::int64_t l = 0;
    std::int16_t sh = 0;
    std::uint32_t u = 0;
    std::uint16_t us = 0;
    std::int8_t sb = 0;
    char16_t ch = u'?';
    bool b = false;
    float f = 0;
    double d = 0;
    std::string str;
    DateTime date;
    DateTime dateText;
    TimeSpan span;
    Shade shade = Shade::None;
    Inner deep;
    Inner inner;
    // Gives each serialized field a value other than its default, so a field that gets lost shows
    // up in a comparison. Some values sit near the edge of their type: 4000000000 in u would turn
    // negative as a signed 32-bit number.
    Outer& Fill() {
        a = -123456;
        l = -9'000'000'000'000LL;
        sh = -32000;
        u = 4'000'000'000u;
        us = 65535;
        sb = -100;
        ch = u'\u00e9';
        b = true;
        f = 1234.5f;
        d = -0.0625;
        // The comma, parentheses, '=' and '|' all mean something in the escaped text form, so this
        // string exercises each escape at once.
        str = "caf\u00e9, (x=1) | done";
        date = DateTime(638'000'000'000'000'000, DateTimeKind::Utc);
        dateText = DateTime::FromCivil(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc);
        span = TimeSpan::FromSeconds(90);
        shade = Shade::Blue;
        inner.x = 42;
        inner.s = "inner";
        deep.x = 9;
        deep.s = "deep";
        // Points into this same object, so a copy of a filled Outer would still point at the deep
        // of the one it came from.
        inner.child = &deep;
        return *this;
    }
    // This order is the binary layout. The tests that patch counts rely on the fixed-width fields
    // coming first, str right after them and inner last.
    void Serialize() override {
        SerializeInt("a", a, 0);
        SerializeLong("l", l, 0);
        SerializeShort("sh", sh, 0);
        SerializeUInt("u", u, 0);
        SerializeUShort("us", us, 0);
        SerializeSByte("sb", sb, 0);
        SerializeChar("ch", ch, u'?');
        SerializeBool("b", b, false);
        SerializeFloat("f", f, 0);
        SerializeDouble("d", d, 0);
        SerializeString("str", str, "");
        SerializeDateTime("date", date, DateTime(), false);
        SerializeDateTime("dt", dateText, DateTime(), true);
        SerializeTimeSpan("span", span, TimeSpan{});
        SerializeEnum("shade", shade, Shade::None);
        SerializeObject("inner", &inner);
        SerializableObject::Serialize();
    }
};

// Compares inner only by x and s. What hangs below inner.child is left to the caller, as in the
// round-trip test with targetDeep.
void ExpectSame(const Outer& expected, const Outer& actual) {
    EXPECT_EQ(expected.a, actual.a);
    EXPECT_EQ(expected.l, actual.l);
    EXPECT_EQ(expected.sh, actual.sh);
    EXPECT_EQ(expected.u, actual.u);
    EXPECT_EQ(expected.us, actual.us);
    EXPECT_EQ(expected.sb, actual.sb);
    EXPECT_EQ(expected.ch, actual.ch);
    EXPECT_EQ(expected.b, actual.b);
    EXPECT_EQ(expected.f, actual.f);
    EXPECT_EQ(expected.d, actual.d);
    EXPECT_EQ(expected.str, actual.str);
    EXPECT_EQ(expected.date, actual.date);
    EXPECT_EQ(expected.dateText, actual.dateText);
    EXPECT_EQ(expected.span, actual.span);
    EXPECT_EQ(expected.shade, actual.shade);
    EXPECT_EQ(expected.inner.x, actual.inner.x);
    EXPECT_EQ(expected.inner.s, actual.inner.s);
}

}  // namespace

TEST(SerializableObject, EveryFieldKindSurvivesTextAndBinaryRoundTrips) {
    struct Case {
        const char* name;
        bool base64;
        bool binary;
    };
    const Case cases[] = {
        {"text, Base64 strings", true, false},
        {"text, escaped strings", false, false},
        {"binary", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outer source(c.base64);
        source.Fill();
        Outer target(c.base64);
        Inner targetDeep;
        // Inner::Serialize passes over "c" when child is null, so without this the nested values
        // would have nowhere to go and targetDeep.x would stay 0.
        target.inner.child = &targetDeep;
        if (c.binary) {
            target.ReadBytes(source.WriteBytes(), true);
        } else {
            target.ReadText(source.WriteText(false));
        }
        Outer expected(c.base64);
        expected.Fill();
        // '|' is not restored by the escaped form.
        if (!c.base64) expected.str = "caf\u00e9, (x=1) - done";
        ExpectSame(expected, target);
        EXPECT_EQ(9, targetDeep.x);
        EXPECT_EQ("deep", targetDeep.s);
        EXPECT_FALSE(target.get_IsReading());
        EXPECT_FALSE(source.get_IsWriting());
    }
}

// The expected texts fix the escapes: ',' becomes "|c", '=' becomes "|e", '(' becomes "|o", ')'
// becomes "|p", and '|' itself becomes '-'. So a,b=(c)|d comes out as a|cb|e|oc|p-d.
TEST(SerializableObject, WritesTheCompactTextForm) {
    struct Small : SerializableObject {
        explicit Small(bool base64) { base64Strings = base64; }
        std::int32_t a = 5;
        bool b = true;
        std::string c;
        void Serialize() override {
            SerializeInt("a", a, 0);
            SerializeBool("b", b, false);
            SerializeString("c", c, "");
        }
    };
    struct Case {
        const char* name;
        bool base64;
        std::string c;
        std::string expected;
    };
    const Case cases[] = {
        {"empty string", true, "", "a=5,b=1,c="},
        {"Base64 string", true, "hi", "a=5,b=1,c=aGk="},
        {"escaped string", false, "a,b=(c)|d", "a=5,b=1,c=a|cb|e|oc|p-d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Small record(c.base64);
        record.c = c.c;
        EXPECT_EQ(c.expected, record.WriteText(false));
    }
}

// None of these texts throws. A broken field costs only itself: in "a=5," the trailing comma logs
// one error and a is still 5.
TEST(SerializableObject, ReadsTextByTheReaderRules) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const Outer&)> check;
        int errors;
        int warnings;
    };
    // Splitting only at the first '=' keeps Base64 padding in the value, so str=aGk= yields aGk=.
    // In the binary date form the kind sits above the ticks: 4611686018427387914 is 2^62 + 10,
    // which reads as 10 ticks in UTC.
    const Case cases[] = {
        {"empty field skipped", "a=5,,b=1",
         [](const Outer& r) {
             EXPECT_EQ(5, r.a);
             EXPECT_TRUE(r.b);
         },
         0, 0},
        {"trailing comma is a field without '='", "a=5,", [](const Outer& r) { EXPECT_EQ(5, r.a); }, 1, 0},
        {"empty key", "=3,a=2", [](const Outer& r) { EXPECT_EQ(2, r.a); }, 1, 0},
        {"leading space is part of the key", " a=5", [](const Outer& r) { EXPECT_EQ(0, r.a); }, 0, 0},
        {"first of a duplicated key", "a=1,a=2", [](const Outer& r) { EXPECT_EQ(1, r.a); }, 0, 0},
        {"missing keys give defaults", "",
         [](const Outer& r) {
             EXPECT_EQ(0, r.a);
             EXPECT_EQ(u'?', r.ch);
             EXPECT_EQ("", r.str);
             EXPECT_EQ(Shade::None, r.shade);
             EXPECT_EQ(0, r.inner.x);
             EXPECT_EQ("none", r.inner.s);
         },
         0, 0},
        {"bool words", "b=True", [](const Outer& r) { EXPECT_TRUE(r.b); }, 0, 0},
        {"bool other text", "b=x", [](const Outer& r) { EXPECT_FALSE(r.b); }, 0, 0},
        {"bool empty text", "b=", [](const Outer& r) { EXPECT_FALSE(r.b); }, 0, 0},
        {"value split at the first '='", "str=aGk=", [](const Outer& r) { EXPECT_EQ("hi", r.str); }, 0, 0},
        {"nested record", "inner=(x=1,s=aGk=)",
         [](const Outer& r) {
             EXPECT_EQ(1, r.inner.x);
             EXPECT_EQ("hi", r.inner.s);
         },
         0, 0},
        {"malformed nested value resets the child", "inner=x=1,a=3",
         [](const Outer& r) {
             EXPECT_EQ(0, r.inner.x);
             EXPECT_EQ("none", r.inner.s);
             EXPECT_EQ(3, r.a);
         },
         0, 1},
        {"unparsable date text gives the default", "dt=bm9wZQ==", [](const Outer& r) { EXPECT_EQ(DateTime(), r.dateText); },
         0, 0},
        {"binary date form", "date=4611686018427387914",
         [](const Outer& r) { EXPECT_EQ(DateTime(10, DateTimeKind::Utc), r.date); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerializerLog log;
        Outer record;
        // Differs from x's default of 0, so the cases that expect 0 prove that the reader reset
        // the child instead of leaving it alone.
        record.inner.x = 77;
        record.ReadText(c.text);
        c.check(record);
        EXPECT_EQ(c.errors, log.Errors()) << log.Dump();
        EXPECT_EQ(c.warnings, log.Warnings()) << log.Dump();
    }
}

// Seven of the texts start with a valid a=1, so a would show 1 instead of -123456 if fields were
// stored before the whole text had proved readable. A failure in the nested record must undo the
// outer one too.
TEST(SerializableObject, BadTextIsAnErrorAndLeavesTheRecordAsItWas) {
    const char* cases[] = {
        "a=12x",                    // number that does not parse
        "a=1,f=1.2.3",              // not one number
        "a=1,inner=(x=oops)",       // bad number in a nested record
        "a=1,inner=(x=1",           // text ends inside parentheses
        "a=1,inner=(x=1))",         // ')' at depth 0
        "a=1,str=!!!!",             // not Base64
        "a=1,inner=(s=YQ)",         // truncated Base64 in a nested record
        "a=1,l=99999999999999999999",  // out of range
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Outer record;
        record.Fill();
        Outer expected;
        expected.Fill();
        EXPECT_THROW(record.ReadText(text), engine::FormatException);
        ExpectSame(expected, record);
        // The exception passes through the nested read and the outer one, and both must end their
        // reading state on the way out.
        EXPECT_FALSE(record.get_IsReading());
        EXPECT_FALSE(record.inner.get_IsReading());
    }
}

// cut stays below bytes.size(), so each input is a strict prefix, beginning with the empty one.
// Steps of 3 land inside multi-byte fields as well as between them.
TEST(SerializableObject, TruncatedBinaryIsAnErrorAndLeavesTheRecordAsItWas) {
    Outer source;
    source.Fill();
    std::vector<std::uint8_t> bytes = source.WriteBytes();
    for (std::size_t cut = 0; cut < bytes.size(); cut += 3) {
        SCOPED_TRACE(cut);
        Outer record;
        record.Fill();
        // In source a is -123456 and inner.x is 42, so a read that stored part of the data would
        // be noticed.
        record.a = 1;
        record.inner.x = 2;
        std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(record.ReadBytes(shorter, true), engine::FormatException);
        EXPECT_EQ(1, record.a);
        EXPECT_EQ(2, record.inner.x);
        EXPECT_EQ("inner", record.inner.s);
    }
}

TEST(SerializableObject, CorruptBinaryCountsAreErrors) {
    struct Text : SerializableObject {
        std::string s = "kept";
        void Serialize() override { SerializeString("s", s, ""); }
    };
    // Builds a 4-byte count that is free to disagree with the payload after it. memcpy uses the
    // machine's byte order, so the count matches the format on a little-endian host.
    auto withCount = [](std::int32_t count, std::size_t payload) {
        std::vector<std::uint8_t> bytes(4 + payload, 'a');
        std::memcpy(bytes.data(), &count, 4);
        return bytes;
    };
    Text record;
    EXPECT_THROW(record.ReadBytes(withCount(100, 10), true), engine::FormatException);
    EXPECT_EQ("kept", record.s);
    // A negative count is no error: it reads as an empty string, which replaces the earlier value.
    record.ReadBytes(withCount(-5, 0), true);
    EXPECT_EQ("", record.s);

    Outer outer;
    std::vector<std::uint8_t> bytes = outer.WriteBytes();
    // The nested record's count is the last int32 before its bytes.
    std::vector<std::uint8_t> innerBytes = outer.inner.WriteBytes();
    // inner is the last field, so its bytes end the data and its count fills the 4 bytes before
    // them.
    std::size_t countAt = bytes.size() - innerBytes.size() - 4;
    std::int32_t huge = 1 << 30;
    std::memcpy(bytes.data() + countAt, &huge, 4);
    EXPECT_THROW(outer.ReadBytes(bytes, true), engine::FormatException);
}

namespace {

// A string followed by an int: shows where a string read leaves the stream.
struct TextThenInt : SerializableObject {
    std::string s;
    std::int32_t after = 0;
    void Serialize() override {
        SerializeString("s", s, "");
        SerializeInt("after", after, 0);
    }
};

}  // namespace

// With the second argument of ReadBytes false, the count takes two bytes, so 0xFF 0xFF means
// 65535, the largest length they can state. The int reads as 7 only if exactly 2 + 65535 bytes
// were consumed before it.
TEST(SerializableObject, SixteenBitLengthsReadTheOlderStringForm) {
    std::vector<std::uint8_t> bytes = {0xFF, 0xFF};
    bytes.insert(bytes.end(), 65535, 'z');
    bytes.insert(bytes.end(), {7, 0, 0, 0});
    TextThenInt record;
    record.ReadBytes(bytes, false);
    EXPECT_EQ(std::string(65535, 'z'), record.s);
    EXPECT_EQ(7, record.after);
    // The writer always writes 32-bit counts.
    std::vector<std::uint8_t> written = record.WriteBytes();
    EXPECT_EQ(4u + 65535u + 4u, written.size());
    EXPECT_EQ(0xFF, written[0]);
    EXPECT_EQ(0xFF, written[1]);
    EXPECT_EQ(0x00, written[2]);
}

TEST(SerializableObject, DatesUseTheBinaryFormAndAnInvariantText) {
    struct Dated : SerializableObject {
        DateTime when;
        void Serialize() override { SerializeDateTime("w", when, DateTime(), asText); }
        bool asText = false;
    };
    Dated record;
    record.when = DateTime(1000, DateTimeKind::Utc);
    // UTC adds 2^62 to the number, so 1000 ticks become 4611686018427387904 + 1000. A date made
    // without a kind is written as its bare ticks.
    EXPECT_EQ("w=4611686018427388904", record.WriteText(false));
    record.when = DateTime(1000);
    EXPECT_EQ("w=1000", record.WriteText(false));

    record.asText = true;
    record.when = DateTime::FromCivil(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc);
    std::string text = record.WriteText(false);
    EXPECT_EQ("w=" + SerializableObject::ToBase64("2024-03-05T07:08:09.0000000Z"), text);
    Dated back;
    back.asText = true;
    back.ReadText(text);
    EXPECT_EQ(record.when, back.when);

    // The local time depends on the machine's time zone, so the checks compare round trips and not
    // fixed text.
    DateTime local = DateTime::FromCivil(2020, 1, 2, 3, 4, 5, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(local, DateTime::FromBinary(local.ToBinary()));
    EXPECT_EQ(local, DateTime::TryParse(local.ToString()));
}

TEST(SerializableObject, NumbersIgnoreTheProcessLocale) {
    // Under these rules a locale-aware writer would print 1234.5 as 1.234,5, and the comma would
    // end the field early. The grouping "\3" asks for groups of three digits, so 1234567 would
    // become 1.234.567.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    Outer record;
    record.f = 1234.5f;
    record.d = 0.25;
    record.a = 1234567;
    std::string text = record.WriteText(false);
    Outer back;
    back.ReadText(text);
    // Put back only after both the write and the read, so that each has run under the comma
    // locale.
    std::locale::global(previous);
    EXPECT_NE(std::string::npos, text.find("a=1234567,")) << text;
    EXPECT_NE(std::string::npos, text.find("f=1234.5,")) << text;
    EXPECT_NE(std::string::npos, text.find("d=0.25,")) << text;
    EXPECT_EQ(1234.5f, back.f);
    EXPECT_EQ(0.25, back.d);
}

// A visit runs the same Serialize calls but leaves the fields alone, so value is still 3
// afterwards. leaf comes before right because left's whole subtree is finished first.
TEST(SerializableObject, VisitGoesParentFirstThenChildrenInFieldOrder) {
    struct Node : SerializableObject {
        std::string name;
        std::vector<std::string>* order = nullptr;
        Node* first = nullptr;
        Node* second = nullptr;
        std::int32_t value = 3;
        // order is used without a check, so each node needs it set before the visit.
        void OnVisit(bool flag) override { order->push_back(name + (flag ? "+" : "-")); }
        void Serialize() override {
            SerializeInt("v", value, 0);
            if (first != nullptr) SerializeObject("a", first);
            if (second != nullptr) SerializeObject("b", second);
        }
    };
    std::vector<std::string> order;
    Node parent, left, right, leaf;
    parent.name = "parent";
    left.name = "left";
    right.name = "right";
    leaf.name = "leaf";
    for (Node* node : {&parent, &left, &right, &leaf}) node->order = &order;
    parent.first = &left;
    parent.second = &right;
    left.first = &leaf;
    parent.Visit(true);
    EXPECT_EQ((std::vector<std::string>{"parent+", "left+", "leaf+", "right+"}), order);
    EXPECT_FALSE(parent.get_Skip());
    EXPECT_EQ(3, parent.value);
}

// The passes differ on a null child: writing text gives empty parentheses, reading text and
// writing binary throw, and a visit logs one error and goes on. The n=() from the writer therefore
// cannot be read back while child is null.
TEST(SerializableObject, NullNestedRecordsFollowThePassRules) {
    struct Holder : SerializableObject {
        SerializableObject* child = nullptr;
        void Serialize() override { SerializeObject("n", child); }
    };
    Holder record;
    EXPECT_EQ("n=()", record.WriteText(false));
    EXPECT_THROW(record.ReadText("n=()"), engine::NullReferenceException);
    EXPECT_THROW((void)record.WriteBytes(), engine::NullReferenceException);
    SerializerLog log;
    record.Visit(false);
    EXPECT_EQ(1, log.Errors()) << log.Dump();
}

TEST(SerializableObject, BinaryPrimitiveInTextModeIsLoggedAsMisuse) {
    struct Misuse : SerializableObject {
        std::int32_t value = 4;
        // This overload takes no key, so a text pass has nothing to name the field with: it leaves
        // the output empty and logs one error instead of throwing.
        void Serialize() override { SerializeInt(value); }
    };
    SerializerLog log;
    Misuse record;
    EXPECT_EQ("", record.WriteText(false));
    EXPECT_EQ(1, log.Errors()) << log.Dump();
}

namespace {

// The address space the process holds now, from /proc/self/statm.
std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    // The first number in statm is the total program size in pages; times the page size it gives
    // bytes, the unit RLIMIT_AS uses.
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Reads the bytes with the address space capped a little above what the
// process holds, then exits: 0 for a FormatException, 1 for any other error
// (std::bad_alloc when the read tried a large allocation), 2 for no error.
[[noreturn]] void ReadUnderAMemoryCap(const std::vector<std::uint8_t>& bytes, bool int32Lengths) {
    rlimit limit{};
    // The margin of 256 MiB leaves room for ordinary work but not for the 2 GiB that an INT32_MAX
    // count would ask for. It is added to what is already mapped, since a fixed cap could lie
    // below that.
    limit.rlim_cur = limit.rlim_max = AddressSpaceInUse() + (std::size_t{256} << 20);
    // Code 3 keeps a failed setup apart from the outcomes of the read, and as the test accepts
    // only 0, it still fails.
    if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
    try {
        Outer record;
        record.ReadBytes(bytes, int32Lengths);
    } catch (const engine::FormatException&) {
        std::_Exit(0);
    } catch (...) {
        std::_Exit(1);
    }
    std::_Exit(2);
}

}  // namespace

TEST(SerializableObjectDeathTest, HostileCountsAreErrorsBeforeAnythingIsAllocated) {
    // In this style the child starts the test binary afresh instead of going on from a bare fork.
    // The memory cap is set in that child and does not touch the test runner.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Outer source;
    source.Fill();
    const std::vector<std::uint8_t> valid = source.WriteBytes();
    // Offsets of the counts in Outer's binary form: the fixed-width fields
    // come first (4+8+2+4+2+1+2+1+4+8 bytes), then the string's count.
    const std::size_t stringCount = 36;
    const std::size_t innerCount = valid.size() - source.inner.WriteBytes().size() - 4;
    const std::size_t innerStringCount = innerCount + 4 + 4;  // after the nested count and x
    // Keeps the valid data up to at, writes count low byte first, then adds keep filler bytes in
    // place of all that followed.
    auto withCount = [&](std::size_t at, std::uint32_t count, std::size_t keep) {
        std::vector<std::uint8_t> bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(at));
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
        bytes.insert(bytes.end(), keep, 'a');
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool int32Lengths;
    };
    // A count of 17 with 16 bytes left needs little memory, so that case tests the bound itself
    // and not the allocation. The last case writes FF FF 00 00, of which the 16-bit reader takes
    // FF FF as 65535 with two bytes remaining.
    const Case cases[] = {
        {"string count INT32_MAX", withCount(stringCount, 0x7fffffffu, 16), true},
        {"string count just past the end", withCount(stringCount, 17, 16), true},
        {"nested record count INT32_MAX", withCount(innerCount, 0x7fffffffu, 16), true},
        {"string count INT32_MAX inside a nested record", withCount(innerStringCount, 0x7fffffffu, 16), true},
        {"16-bit string count past the end", withCount(stringCount, 0xffffu, 0), false},
    };
    // The offsets above hold the counts: the valid bytes read back.
    ASSERT_EQ(std::vector<std::uint8_t>(valid.begin() + stringCount, valid.begin() + stringCount + 4),
              (std::vector<std::uint8_t>{static_cast<std::uint8_t>(source.str.size()), 0, 0, 0}));
    // Both strings are shorter than 256 bytes, so the count is the size and three zeros: "inner"
    // gives 5, 0, 0, 0. If the field order changes, these assertions stop the test before the
    // cases patch the wrong place.
    ASSERT_EQ(std::vector<std::uint8_t>(valid.begin() + innerStringCount, valid.begin() + innerStringCount + 4),
              (std::vector<std::uint8_t>{static_cast<std::uint8_t>(source.inner.s.size()), 0, 0, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own child, because ReadUnderAMemoryCap never returns and an ordinary
        // process cannot raise a hard limit it has lowered.
        EXPECT_EXIT(ReadUnderAMemoryCap(c.bytes, c.int32Lengths), ::testing::ExitedWithCode(0), "");
    }
}

// A line break with indentation takes the comma's place, while a record's first field directly
// follows the opening parenthesis. Each nesting level adds one space: from a starting depth of 3,
// child's later fields get three spaces and grandchild's get four.
TEST(SerializableObject, PrettyTextPutsEachLaterFieldOnANewLineIndentedByItsDepth) {
    Inner grandchild;
    grandchild.x = 3;
    Inner child;
    child.x = 2;
    child.child = &grandchild;
    Inner top;
    top.x = 1;
    top.s = "hi";
    top.child = &child;
    EXPECT_EQ("x=1\ns=aGk=\nc=(x=2\n s=bm9uZQ==\n c=(x=3\n  s=bm9uZQ==))", top.WriteText(true));
    EXPECT_EQ("x=2\n   s=bm9uZQ==\n   c=(x=3\n    s=bm9uZQ==)", child.WriteText(true, 3))
        << "a given depth indents the record's own fields";
    EXPECT_EQ("x=1,s=aGk=,c=(x=2,s=bm9uZQ==,c=(x=3,s=bm9uZQ==))", top.WriteText(false))
        << "the compact form has no line breaks or indentation";
}

TEST(SerializableObject, EveryCharacterOfACharFieldReadsBackAndLeavesTheOtherFieldsReadable) {
    // The nested record and the int come after c, so a raw ',' or ')' in c would upset them as
    // well.
    struct Chars : SerializableObject {
        char16_t c = u'?';
        Inner inner;
        std::int32_t after = 0;
        void Serialize() override {
            SerializeChar("c", c, u'?');
            SerializeObject("n", &inner);
            SerializeInt("after", after, 0);
        }
    };
    for (char16_t character : {u',', u'=', u'(', u')', u'|', u'-', u'a', u' ', u'\u00e9', u'\u4e2d'}) {
        SCOPED_TRACE(static_cast<int>(character));
        Chars written;
        written.c = character;
        written.inner.x = 4;
        written.after = 9;
        const std::string text = written.WriteText(false);
        Chars read;
        ASSERT_NO_THROW(read.ReadText(text)) << text;
        EXPECT_EQ(character, read.c) << text;
        EXPECT_EQ(4, read.inner.x) << text;
        EXPECT_EQ(9, read.after) << text;
    }
    Chars bar;
    // The bar also begins escapes such as "|c", so a lone bar with no letter after it is a special
    // case and stands for itself.
    bar.ReadText("c=|,after=1");
    EXPECT_EQ(u'|', bar.c) << "a bar alone is the bar";
}

TEST(SerializableObject, AnEnumerationHeldAsAGenericObjectIsAnIntField) {
    struct Held : SerializableObject {
        std::any shade;
        std::int32_t after = 0;
        void Serialize() override {
            SerializeEnum("shade", shade, Shade::Red);
            SerializeInt("after", after, 0);
        }
    };
    Held written;
    written.shade = Shade::Blue;
    written.after = 2;
    const std::string text = written.WriteText(false);
    EXPECT_EQ("shade=7,after=2", text);
    const std::vector<std::uint8_t> bytes = written.WriteBytes();
    EXPECT_EQ((std::vector<std::uint8_t>{7, 0, 0, 0, 2, 0, 0, 0}), bytes);

    Held fromText;
    fromText.ReadText(text);
    // shade was empty before the read, so its type can only come from the default passed to
    // SerializeEnum.
    ASSERT_EQ(typeid(Shade), fromText.shade.type());
    EXPECT_EQ(Shade::Blue, std::any_cast<Shade>(fromText.shade));
    Held fromBytes;
    fromBytes.ReadBytes(bytes, true);
    EXPECT_EQ(Shade::Blue, std::any_cast<Shade>(fromBytes.shade));
    Held absent;
    absent.ReadText("after=1");
    EXPECT_EQ(Shade::Red, std::any_cast<Shade>(absent.shade)) << "an absent key reads the default";

    Held failing;
    failing.shade = Shade::Blue;
    EXPECT_THROW(failing.ReadText("shade=x"), engine::FormatException);
    EXPECT_EQ(Shade::Blue, std::any_cast<Shade>(failing.shade)) << "a failed read leaves the value";
    // 7 is the number of a Shade, but the any now holds an int32_t. The held type must match the
    // default's; there is no conversion.
    failing.shade = std::int32_t{7};
    EXPECT_THROW((void)failing.WriteText(false), engine::InvalidCastException);
}

TEST(SerializableObject, StringBytesAreDecodedAsUtf8WithIllFormedSequencesReplaced) {
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    // One U+FFFD stands for each piece that cannot be part of a valid sequence. E2 82 is a proper
    // start cut short, so both bytes give one mark. C0 is never a valid lead byte, so C0 AF gives
    // two, and A0 may not follow ED, so the three surrogate bytes are replaced one by one.
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    // The literal "a\xFF" "b" is split because the hex escape would otherwise take in the b as
    // another digit.
    const Case cases[] = {
        {"well-formed", "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80"},
        {"invalid byte", "a\xFF" "b", "a" + bad + "b"},
        {"cut-short sequence at the end", "x\xE2\x82", "x" + bad},
        {"cut-short sequence before text", "\xE2\x82" "x", bad + "x"},
        {"overlong form", "\xC0\xAF", bad + bad},
        {"surrogate", "\xED\xA0\x80", bad + bad + bad},
        {"above U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
        {"lone continuation", "\x80" "a", bad + "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextThenInt fromText;
        fromText.ReadText("s=" + SerializableObject::ToBase64(c.bytes) + ",after=3");
        EXPECT_EQ(c.expected, fromText.s);
        EXPECT_EQ(3, fromText.after);

        std::vector<std::uint8_t> bytes;
        // Counts the raw bytes, not the decoded ones: a, FF, b are 3 bytes that become 5. The
        // reader must move on by the raw count for after to read as 3.
        const auto count = static_cast<std::uint32_t>(c.bytes.size());
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        bytes.insert(bytes.end(), {3, 0, 0, 0});
        TextThenInt fromBytes;
        fromBytes.ReadBytes(bytes, true);
        EXPECT_EQ(c.expected, fromBytes.s);
        EXPECT_EQ(3, fromBytes.after);
    }
}
