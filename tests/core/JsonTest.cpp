/*
 * Checks the JSON reader, the writer and the value tree they share. Tables of text and expected
 * trees fix what Decode() accepts, what it turns into null and how deep it may nest; another table
 * fixes the exact text from Encode(). Round trips then join the two directions, and the last tests
 * cover the typed accessors and the ordered object. The reader is more lenient than the JSON
 * standard, and the tables record that behaviour, so a stricter parser would fail them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "core/Json.h"
#include "core/JsonValue.h"
#include "engine/Exceptions.h"

namespace {

using game::Json;
using game::JsonArray;
using game::JsonObject;
using game::JsonValue;

const double infinity = std::numeric_limits<double>::infinity();

// Nested(3) gives "[[[]]]": as many levels as the argument, with an empty innermost array.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Json, DecodeReadsTheFirstValueLeniently) {
    // Raw strings keep their backslashes, so it is the decoder that resolves the escapes. In the
    // surrogate pair, D83C gives 0x3C and DFAF gives 0x3AF, and 0x10000 + (0x3C << 10) + 0x3AF is
    // U+1F3AF, four bytes in UTF-8. A lone half becomes U+FFFD. 1e39 is infinite because a float
    // ends near 3.4e38, and 1e-46 is zero because the smallest float is near 1.4e-45. An exponent
    // without digits, as in 5e, counts as zero.
    const struct {
        const char* name;
        std::string text;
        JsonValue expected;
    } cases[] = {
        {"numbers", "[1, 2.5, -3e2]", JsonArray{1, 2.5, -300.0}},
        {"negative first", "[-1, 2]", JsonArray{-1, 2}},
        {"exponent forms", "[2E+2, 5e, 007, 1.]", JsonArray{200.0, 5, 7, 1}},
        // The power of ten is a float: 0.1f widened, not 0.1.
        {"negative exponent", "[25e-1]", JsonArray{25.0 * static_cast<double>(0.1f)}},
        {"fraction", "[0.25]", JsonArray{0.25}},
        {"literals", "[true, false, null]", JsonArray{true, false, nullptr}},
        {"repeated key keeps the last", R"({"a": 1, "a": 2})", JsonObject{{"a", 2}}},
        {"leading text skipped", "xyz[true]", JsonArray{true}},
        {"stray separators skipped", R"(?? , : {"k" : "v" } tail)", JsonObject{{"k", "v"}}},
        {"escapes", R"("\n\r\t\"\/\\\b\f")", "\n\r\t\"/\\\b\f"},
        {"unicode escape", R"("\u0041\u00e9")", "A\xC3\xA9"},
        {"unknown escape dropped", R"("a\qb")", "ab"},
        {"surrogate pair", R"("\uD83C\uDFAF")", "\xF0\x9F\x8E\xAF"},
        {"lone surrogate", R"("\uD83Cx")", "\xEF\xBF\xBDx"},
        {"raw UTF-8 kept", "[\"\xE6\x97\xA5\"]", JsonArray{"\xE6\x97\xA5"}},
        {"empty object", "{}", JsonObject{}},
        {"empty array", "[]", JsonArray{}},
        {"empty object inside", R"({"x": {"a": {}}, "y": 2})",
         JsonObject{{"x", JsonObject{{"a", JsonObject{}}}}, {"y", 2}}},
        {"empty array inside", "[[], 1, {}, 2]", JsonArray{JsonArray{}, 1, JsonObject{}, 2}},
        {"nested", R"({"bones": [{"name": "hip", "mass": 3.5}, null], "ragdoll": true})",
         JsonObject{{"bones", JsonArray{JsonObject{{"name", "hip"}, {"mass", 3.5}}, nullptr}}, {"ragdoll", true}}},
        {"float power of ten overflows", "[1e39]", JsonArray{infinity}},
        {"float power of ten underflows", "[1e-46]", JsonArray{0.0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const JsonValue value = Json::Decode(test.text);
        // Prints both trees as text on failure, as the comparison itself yields just true or
        // false.
        EXPECT_TRUE(value == test.expected) << Json::Encode(value) << " vs " << Json::Encode(test.expected);
    }
}

TEST(Json, DecodeGivesNullForTextItCannotRead) {
    // A number needs some character after it, so "5" and "[5" both fail. Leading text is skipped
    // until a character that can start a value: "xyz[true]" decodes, but in "junk [1]" the n
    // starts a null that does not match, and the whole text fails.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"blank", "  \n "},
        {"bare number at the end", "5"},
        {"number at the very end", "[5"},
        {"unclosed string", R"("abc)"},
        {"truncated literal", "tru"},
        {"bad literal", "[trux]"},
        {"bad null", "[nil]"},
        {"stray letter of a literal", "junk [1]"},
        {"bad hex", R"("\u00zz")"},
        {"truncated escape", R"("\u00)"},
        {"trailing comma", "[1,]"},
        {"missing colon", R"({"a" 1})"},
        {"unclosed object", R"({"a": 1)"},
        {"unclosed array", "[1, 2"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(Json::Decode(test.text).IsNull());
    }
    // The cast selects the overload for C strings; a null pointer reads as null instead of being
    // dereferenced.
    EXPECT_TRUE(Json::Decode(static_cast<const char*>(nullptr)).IsNull());
}

TEST(Json, DecodeRefusesNestingPastTheLimitWithAWarning) {
    {
        LogCapture log;
        // Exactly the limit is still accepted, and without a warning.
        const JsonValue value = Json::Decode(Nested(Json::kMaxDepth));
        ASSERT_TRUE(value.IsArray());
        EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    }
    // One level too many tests the boundary; 100000 levels test that the reader gives up early and
    // does not exhaust the stack by recursion.
    for (const int depth : {Json::kMaxDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        LogCapture log;
        EXPECT_TRUE(Json::Decode(Nested(depth)).IsNull());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "deeper than 512 levels")) << log.Dump();
    }
    // Objects count towards the same limit.
    std::string objects;
    // The loop includes kMaxDepth itself, so it opens one object more than the limit; the closing
    // braces match, which leaves depth as the sole reason for the null.
    for (int i = 0; i <= Json::kMaxDepth; ++i) objects += R"({"a":)";
    objects += "1" + std::string(Json::kMaxDepth + 1, '}');
    LogCapture log;
    EXPECT_TRUE(Json::Decode(objects).IsNull());
}

TEST(Json, EncodeWritesCompactTextInTheObjectsOrder) {
    const struct {
        const char* name;
        JsonValue value;
        std::string expected;
    } cases[] = {
        {"null", nullptr, "null"},
        {"booleans", JsonArray{true, false}, "[true,false]"},
        {"numbers", JsonArray{2.5, -300.0, 0, 1e20, 0.1}, "[2.5,-300,0,1e+20,0.1]"},
        {"non-finite numbers", JsonArray{infinity, -infinity, std::nan("")}, "[null,null,null]"},
        {"escapes", "a\"b\\c\n\t\b\f\r", R"("a\"b\\c\n\t\b\f\r")"},
        {"other control characters unescaped", std::string("\x01\x1f\x7f", 3), std::string("\"\x01\x1f\x7f\"", 5)},
        {"unicode escape passes through", R"(\u0041)", R"("\u0041")"},
        {"other backslash u doubled", R"(C:\users)", R"("C:\\users")"},
        {"UTF-8 unchanged", "\xC3\xA9", "\"\xC3\xA9\""},
        {"object in insertion order", JsonObject{{"b", 1}, {"a", JsonArray{true, nullptr}}},
         R"({"b":1,"a":[true,null]})"},
        {"empty containers", JsonArray{JsonArray{}, JsonObject{}}, "[[],{}]"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Json::Encode(test.value), test.expected);
    }
}

TEST(Json, DecodedTextEncodesAndDecodesToTheSameTree) {
    const std::string texts[] = {
        R"({"bones": [{"name": "hip", "mass": 3.5, "joint": {"swing": [-20, 45]}}], "scale": 0.5})",
        R"(["tab\there", "quote\"", "back\\slash", "\u0001", "\u00e9\uD83C\uDFAF", ""])",
        R"([[], {}, [[{}]], {"a": {"b": {"c": []}}}])",
        R"([true, false, null, 0, -0.25, 1234567, 3e2])",
        Nested(Json::kMaxDepth),
    };
    for (const auto& text : texts) {
        // Cuts the trace to 60 characters, since the nested text is 1024 long.
        SCOPED_TRACE(text.substr(0, 60));
        const JsonValue first = Json::Decode(text);
        // Without this check a text that fails to decode could pass, as null would encode and
        // decode to null again.
        ASSERT_FALSE(first.IsNull());
        const std::string encoded = Json::Encode(first);
        const JsonValue second = Json::Decode(encoded);
        EXPECT_TRUE(second == first) << encoded;
        // Objects compare equal whatever their order, so comparing the text as well proves that
        // the order of the keys is kept.
        EXPECT_EQ(Json::Encode(second), encoded);
    }
}

TEST(Json, AUnicodeEscapeAlreadyInAStringIsReadBackAsItsCharacter) {
    // The raw string holds six characters, a backslash and u0041. They are written unchanged and
    // come back as the single character A, so such a string does not round-trip.
    const std::string encoded = Json::Encode(JsonArray{R"(\u0041)"});
    EXPECT_EQ(encoded, R"(["\u0041"])");
    EXPECT_TRUE(Json::Decode(encoded) == JsonValue(JsonArray{"A"}));
}

TEST(JsonValue, AccessorsRejectValuesOfAnotherKind) {
    // Built from an int but stored as a number, which AsNumber() returns as a double.
    const JsonValue number = 3;
    EXPECT_EQ(number.AsNumber(), 3.0);
    EXPECT_THROW((void)number.AsString(), engine::InvalidCastException);
    EXPECT_THROW((void)number.AsBoolean(), engine::InvalidCastException);
    EXPECT_THROW((void)number.AsArray(), engine::InvalidCastException);
    // A default-constructed value is null and is refused like a value of another kind.
    EXPECT_THROW((void)JsonValue().AsObject(), engine::InvalidCastException);
    // A string literal has to become a String; as a pointer it could also convert to a boolean.
    EXPECT_EQ(JsonValue("x").get_Kind(), JsonValue::Kind::String);
}

TEST(JsonValue, ObjectsReplaceRepeatedKeysInPlaceAndCompareWithoutOrder) {
    JsonObject object{{"a", 1}, {"b", 2}};
    // Setting an existing key changes its value but not its place, so "a" stays in front while the
    // new "c" goes to the end.
    object.Set("a", 3);
    object.Set("c", 4);
    std::vector<std::string> keys;
    for (const auto& [key, value] : object) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(object.At("a").AsNumber(), 3.0);
    // At() throws for an absent key, while Find() returns a null pointer, so a caller of Find()
    // must test the result.
    EXPECT_THROW((void)object.At("z"), engine::KeyNotFoundException);
    EXPECT_EQ(object.Find("z"), nullptr);
    EXPECT_TRUE(object == (JsonObject{{"c", 4}, {"b", 2}, {"a", 3}}));
    // Each pair listed here does match, but the missing "a" makes the objects unequal.
    EXPECT_FALSE(object == (JsonObject{{"c", 4}, {"b", 2}}));
}

}  // namespace
