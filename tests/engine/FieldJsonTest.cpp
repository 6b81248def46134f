/*
 * Checks how registered fields are turned into JSON and back, one at a time and as whole objects.
 * Sample gathers scalars, text, an enum, nested objects, lists and engine value types, and is
 * registered once before the tests run. ReadField and WriteField look a field up by name, work out
 * its address inside the object and hand its type and address to the converter. Bad values throw
 * FormatException with the context and field path in the message, while unknown names only log a
 * warning.
 */
#include "engine/FieldJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace {

using nlohmann::json;

// The gaps matter: 3 has no member yet fits, so it is kept as a number, while 40000 exceeds the
// 16-bit maximum of 32767 and is refused.
enum class Stance : std::int16_t { Standing = 0, Crouching = 2, Prone = 5 };

struct Wave {
    float delay = 0;
    std::vector<std::int32_t> counts;
};

// The virtual destructor makes the type polymorphic, so field addresses are resolved in an object
// that is not standard-layout.
struct Sample {
    virtual ~Sample() = default;
    bool flag = false;
    std::int8_t i8 = 0;
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string text;
    Stance stance = Stance::Standing;
    Wave wave;
    std::vector<Wave> waves;
    std::vector<std::string> names;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Quaternion rotation;
    engine::Color color;
    engine::Color32 color32;
    engine::Rect rect;
    std::vector<engine::Vector3> path;
    engine::AnimationCurve curve;
};

// Runs during static initialization, so the lookups in the helpers find the types. The names given
// here are the JSON keys; a field added to Sample's list also changes the count that the last test
// expects.
const bool registered = [] {
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<Stance>(
        "FieldJsonTest.Stance",
        {{"Standing", Stance::Standing}, {"Crouching", Stance::Crouching}, {"Prone", Stance::Prone}});
    TypeRegistry::Register<Wave>("FieldJsonTest.Wave").Field("delay", &Wave::delay).Field("counts", &Wave::counts);
    TypeRegistry::Register<Sample>("FieldJsonTest.Sample")
        .Field("flag", &Sample::flag)
        .Field("i8", &Sample::i8)
        .Field("i16", &Sample::i16)
        .Field("i32", &Sample::i32)
        .Field("i64", &Sample::i64)
        .Field("u8", &Sample::u8)
        .Field("u16", &Sample::u16)
        .Field("u32", &Sample::u32)
        .Field("u64", &Sample::u64)
        .Field("f", &Sample::f)
        .Field("d", &Sample::d)
        .Field("text", &Sample::text)
        .Field("stance", &Sample::stance)
        .Field("wave", &Sample::wave)
        .Field("waves", &Sample::waves)
        .Field("names", &Sample::names)
        .Field("v2", &Sample::v2)
        .Field("v3", &Sample::v3)
        .Field("v4", &Sample::v4)
        .Field("rotation", &Sample::rotation)
        .Field("color", &Sample::color)
        .Field("color32", &Sample::color32)
        .Field("rect", &Sample::rect)
        .Field("path", &Sample::path)
        .Field("curve", &Sample::curve);
    return true;
}();

const engine::TypeInfo& SampleType() { return engine::TypeRegistry::Get<Sample>(); }

void ReadField(Sample& sample, const std::string& name, const json& value) {
    const engine::FieldInfo* field = SampleType().FindField(name);
    // A failed assertion returns from this helper only and does not end the calling test by
    // itself.
    ASSERT_NE(field, nullptr) << name;
    engine::FieldJson::Read(field->get_Type(), field->Address(&sample, SampleType()), value,
                            {{}, "'test.json', object 'A'"}, name);
}

// The name must be that of a registered field, as the lookup result is used directly.
json WriteField(const Sample& sample, const std::string& name) {
    const engine::FieldInfo* field = SampleType().FindField(name);
    return engine::FieldJson::Write(field->get_Type(), field->Address(&sample, SampleType()));
}

}  // namespace

TEST(FieldJson, BuiltInKindsRoundTrip) {
    struct Case {
        const char* field;
        json value;
    };
    // Integer rows sit at the edges of their ranges, and -3.25e38 is close to the largest float,
    // about 3.4e38. The 0.1 row for f shows that floats are written in short decimal form:
    // widening 0.1f directly would give about 0.10000000149, and the comparison would fail.
    // Infinite tangents travel as strings, since JSON has no number for them.
    const Case cases[] = {
        {"flag", true},
        {"i8", -128},
        {"i16", 32767},
        {"i32", -2147483648LL},
        {"i64", std::numeric_limits<std::int64_t>::min()},
        {"u8", 255},
        {"u16", 65535},
        {"u32", 4294967295ULL},
        {"u64", std::numeric_limits<std::uint64_t>::max()},
        {"f", 0.1},
        {"f", -3.25e38},
        {"d", 0.1},
        {"text", "Bullet \"time\" \xC3\xA9"},
        {"stance", "Prone"},
        {"wave", {{"counts", {3, 4}}, {"delay", 1.25}}},
        {"waves", json::array({{{"counts", json::array()}, {"delay", 2.0}}, {{"counts", {7}}, {"delay", 0.5}}})},
        {"names", {"a", "", "c"}},
        {"names", json::array()},
        {"v2", {1.5, -2.0}},
        {"v3", {0.1, 0.2, 0.3}},
        {"v4", {1.0, 2.0, 3.0, 4.0}},
        {"rotation", {0.0, 0.70710677, 0.0, 0.70710677}},
        {"color", {1.0, 0.5, 0.25, 0.0}},
        {"color32", {255, 0, 128, 7}},
        {"rect", {10.0, 20.0, 300.0, 40.5}},
        {"path", json::array({{0.0, 0.0, 0.0}, {1.0, 2.0, 3.0}})},
        {"curve", {{"keys", json::array()}, {"preWrapMode", "ClampForever"}, {"postWrapMode", "ClampForever"}}},
        {"curve", {{"keys", {{0.0, 1.0, 0.0, 2.5}, {1.5, -1.0, "Infinity", "-Infinity"}}},
                   {"preWrapMode", "PingPong"}, {"postWrapMode", "Loop"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        Sample sample;
        ReadField(sample, c.field, c.value);
        EXPECT_EQ(WriteField(sample, c.field), c.value);
    }
}

TEST(FieldJson, AcceptsEquivalentSpellingsOfAValue) {
    struct Case {
        const char* field;
        json input;
        json written;
    };
    // nlohmann::json compares integers and floats by numeric value, so the rows pin the value and
    // not whether 7 is written as 7 or 7.0. In the first curve row the key [2, 3] gets zero
    // tangents and moves behind the key at time 0, and the absent preWrapMode comes out as
    // ClampForever.
    const Case cases[] = {
        {"stance", 2, "Crouching"},     // a member by number
        {"stance", "prone", "Prone"},   // names ignoring case
        {"stance", 3, 3},               // a value without a member stays a number
        {"i32", 7.0, 7},                // a whole float
        {"f", 2, 2.0},                  // an integer for a float
        {"u64", 1e3, 1000},
        {"curve", {{"keys", {{2, 3}, {0, 1, 1, 1}}}, {"postWrapMode", "once"}},  // sorted; Once is Clamp
         {{"keys", {{0.0, 1.0, 1.0, 1.0}, {2.0, 3.0, 0.0, 0.0}}}, {"preWrapMode", "ClampForever"}, {"postWrapMode", "Clamp"}}},
        {"curve", {{"preWrapMode", 2}}, {{"keys", json::array()}, {"preWrapMode", "Loop"}, {"postWrapMode", "ClampForever"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.input.dump());
        Sample sample;
        ReadField(sample, c.field, c.input);
        EXPECT_EQ(WriteField(sample, c.field), c.written);
    }
}

TEST(FieldJson, RejectsWrongTypesAndOutOfRangeValuesNamingTheField) {
    struct Case {
        const char* field;
        json value;
        const char* message;
    };
    // Messages are fragments searched for in the error text. Nested rows pin the path: a bad delay
    // in wave is reported as wave.delay, and the second count of the first wave as
    // waves[0].counts[1], with indexes from zero. The i64 row uses the largest unsigned 64-bit
    // value, which would turn into -1 if it were cast without a range check.
    const Case cases[] = {
        {"flag", 1, "field 'flag': expected true or false, got a number"},
        {"i8", 128, "field 'i8': 128 is out of range (-128 to 127)"},
        {"u8", -1, "field 'u8': -1 is out of range"},
        {"u16", 65536, "out of range"},
        {"i64", std::numeric_limits<std::uint64_t>::max(), "out of range"},
        {"i32", 1.5, "field 'i32': expected a whole number, got 1.5"},
        {"i32", "3", "expected a whole number, got a string"},
        {"f", 1e39, "out of range for a float"},
        {"d", "x", "field 'd': expected a number, got a string"},
        {"text", nullptr, "field 'text': expected a string, got null"},
        {"stance", "Sitting", "'Sitting' is not a member of FieldJsonTest.Stance"},
        {"stance", 40000, "out of range"},
        {"wave", json::array(), "field 'wave': expected an object of field values"},
        {"wave", {{"delay", "soon"}}, "field 'wave.delay': expected a number"},
        {"waves", {{{"counts", {1, "two"}}}}, "field 'waves[0].counts[1]': expected a whole number"},
        {"names", "a", "field 'names': expected an array, got a string"},
        {"v3", {1, 2}, "field 'v3': expected [x, y, z]"},
        {"v2", {1, "2"}, "field 'v2': expected [x, y], element 1 is a string"},
        {"rotation", {{"x", 0}}, "expected [x, y, z, w]"},
        {"color", {1, 1, 1}, "expected [r, g, b, a]"},
        {"color32", {256, 0, 0, 0}, "field 'color32': 256 is out of range (0 to 255)"},
        {"color32", {0.5, 0, 0, 0}, "expected a whole number"},
        {"rect", {0, 0, 1e39, 1}, "out of range for a float"},
        {"path", {{1, 2, 3}, {4}}, "field 'path[1]': expected [x, y, z]"},
        {"curve", json::array(), "field 'curve': expected an object with \"keys\""},
        {"curve", {{"keys", {{0, 1, 2}}}}, "every key must be [time, value] or [time, value, inTangent, outTangent]"},
        {"curve", {{"keys", {{0, "1"}}}}, "expected a number, got a string"},
        {"curve", {{"postWrapMode", "Bounce"}}, "'Bounce' is not a wrap mode"},
        {"curve", {{"preWrapMode", 3}}, "3 is not a wrap mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        Sample sample;
        try {
            ReadField(sample, c.field, c.value);
            // Not fatal, so the remaining rows still run after one value is wrongly accepted.
            ADD_FAILURE() << "no exception";
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
            // Searching at position 0 demands that the context come first in the message.
            EXPECT_EQ(std::string(error.what()).rfind("'test.json', object 'A': ", 0), 0u) << error.what();
        }
    }
}

TEST(FieldJson, ReadFieldsSetsOnlyThePresentFieldsAndSkipsUnknownNames) {
    LogCapture log;
    Sample sample;
    sample.i32 = 11;
    sample.text = "keep";
    // JSON objects iterate in key order here (bogus, f, wave), which fixes the order of the two
    // warnings. The unknown name inside wave is reported with the path of the enclosing field.
    engine::FieldJson::ReadFields(SampleType(), &sample, {{"f", 4.5}, {"bogus", 1}, {"wave", {{"nope", 2}}}},
                                  {{}, "'a.json', object 'A'"});
    const std::vector<engine::LogMessage> logged = log.Messages();
    ASSERT_EQ(logged.size(), 2u) << log.Dump();
    EXPECT_EQ(logged[0].type, engine::LogType::Warning);
    EXPECT_EQ(logged[0].message, "'a.json', object 'A': FieldJsonTest.Sample has no field 'bogus'; the value is skipped");
    EXPECT_EQ(logged[1].message,
              "'a.json', object 'A': field 'wave': FieldJsonTest.Wave has no field 'nope'; the value is skipped");
    EXPECT_EQ(sample.f, 4.5f);
    // i32 and text are absent from the input, so they must keep what was set above.
    EXPECT_EQ(sample.i32, 11);
    EXPECT_EQ(sample.text, "keep");
}

TEST(FieldJson, WriteFieldsThenReadFieldsReproducesEveryField) {
    Sample original;
    original.flag = true;
    original.i64 = -5;
    original.u32 = 9;
    original.f = 1.0f / 3.0f;
    original.d = 1.0 / 3.0;
    original.text = "line\nbreak";
    original.stance = Stance::Crouching;
    original.wave = {0.75f, {1, 2, 3}};
    original.waves = {{1.5f, {}}, {2.5f, {9}}};
    original.names = {"x", "y"};
    // 1/7 has no exact decimal or binary form and 1e-20 would vanish in fixed-point output with
    // few digits, so the exact comparisons of x and z below fail if digits are lost.
    original.v3 = {1.0f / 7.0f, -0.0f, 1e-20f};
    original.rotation = engine::Quaternion::Euler(10, 20, 30);
    original.color32 = {1, 2, 3, 4};
    original.path = {{1, 2, 3}};
    original.curve = engine::AnimationCurve{{0, 0, 0, 1}, {1, 1, 1, 0}};
    original.curve.set_postWrapMode(engine::WrapMode::PingPong);

    const json written = engine::FieldJson::WriteFields(SampleType(), &original);
    // One entry for each registered field, so adding a field means raising this number.
    EXPECT_EQ(written.size(), 25u);
    Sample copy;
    // Going through dump and parse tests the text form and not just the values in memory.
    engine::FieldJson::ReadFields(SampleType(), &copy, json::parse(written.dump()), {});
    // Comparing whole documents also covers the fields left at their defaults, which are written
    // as well.
    EXPECT_EQ(engine::FieldJson::WriteFields(SampleType(), &copy), written);
    EXPECT_EQ(copy.f, original.f);
    EXPECT_EQ(copy.d, original.d);
    EXPECT_EQ(copy.waves[1].counts, std::vector<std::int32_t>{9});
    // Bit-exact, not the engine's approximate vector equality.
    EXPECT_EQ(copy.v3.x, original.v3.x);
    EXPECT_EQ(copy.v3.z, original.v3.z);
    EXPECT_EQ(copy.rotation.w, original.rotation.w);
    EXPECT_EQ(copy.curve.get_keys(), original.curve.get_keys());
    // Time 2.5 lies beyond the last key at 1, so the post wrap mode, and not only the keys, must
    // have survived.
    EXPECT_EQ(copy.curve.Evaluate(2.5f), original.curve.Evaluate(2.5f));
}
