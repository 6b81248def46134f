/*
 * Checks how the fields of registered classes become content fields: which are listed and under
 * what keys, what defaults they get, how texts convert to their types and how values are turned
 * into bytes. A sample record is registered with the type registry during static initialization,
 * and the tests look it up there to read its fields and marks. The field cache keeps its lists by
 * name for the whole process, so a name used by one test stays taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentFieldAttributes.h"
#include "content/ContentFieldCache.h"
#include "content/ContentFieldUtility.h"
#include "engine/Exceptions.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiAtlasFrame.h"

namespace {

using game::ContentFieldCache;
using game::ContentFieldClass;
using game::ContentFieldUtility;
using game::InspectorFieldAttribute;

// Declaration order and numeric order differ, so a fallback to the first member (Dark, 2) can be
// told from one to the lowest value (Light, 1).
enum class FieldsShade { Dark = 2, Light = 1, Grey = 5 };
// Has no member to fall back on, which leaves its texts unconverted.
enum class FieldsEmpty {};

// Holds fields of the supported classes and two that the cache must leave out, so the positions in
// the cached list differ from those here after "picture".
class FieldsRecord {
public:
    std::int32_t count = 0;
    float scale = 0.0f;
    std::string label;
    bool shown = false;
    FieldsShade shade = FieldsShade::Dark;
    game::ContentPath target;
    game::ContentFolder group;
    engine::Ref<engine::Texture2D> picture;
    engine::Ref<engine::Object> anything;  // the root class names no kind of asset
    std::int64_t big = 0;                  // not a content field class
    std::int32_t first = 0;
    std::int32_t second = 0;
};

// Runs before main, so the types are registered by the time a test asks for them. Each With
// applies to the Field just before it.
const bool registered = [] {
    engine::TypeRegistry::RegisterEnum<FieldsShade>(
        "FieldsShade", {{"Dark", FieldsShade::Dark}, {"Light", FieldsShade::Light}, {"Grey", FieldsShade::Grey}});
    engine::TypeRegistry::RegisterEnum<FieldsEmpty>("FieldsEmpty", {});
    engine::TypeRegistry::Register<FieldsRecord>("FieldsRecord")
        .Field("count", &FieldsRecord::count)
        .With<game::ContentDefaultAttribute>(std::int32_t{5})
        .Field("scale", &FieldsRecord::scale)
        .With<game::ContentDefaultAttribute>(std::int32_t{2})  // not a float: ignored
        .Field("label", &FieldsRecord::label)
        .With<game::ContentSelectorAttribute>()
        .Field("shown", &FieldsRecord::shown)
        .Field("shade", &FieldsRecord::shade)
        .With<game::ContentDefaultAttribute>("grey")
        .Field("target", &FieldsRecord::target)
        .With<game::ContentDefaultAttribute>("Music.Theme")
        .Field("group", &FieldsRecord::group)
        .Field("picture", &FieldsRecord::picture)
        .With<InspectorFieldAttribute>(InspectorFieldAttribute().set_UseDeviceResource(true).set_LoadGroups(0))
        .Field("anything", &FieldsRecord::anything)
        .Field("big", &FieldsRecord::big)
        .Field("first", &FieldsRecord::first)
        .With<InspectorFieldAttribute>(InspectorFieldAttribute().set_Order(3).set_Width(150))
        .Field("second", &FieldsRecord::second)
        .With<InspectorFieldAttribute>(InspectorFieldAttribute().set_Order(3));
    // Attached by the registered class name, which has to match the one given to Register.
    game::ContentTypeAttribute::Attach(
        "FieldsRecord", game::ContentTypeAttribute("Fields", "TESTS", "Fields of every kind").set_SecondFlag(true));
    return true;
}();

const engine::TypeInfo& RecordType() {
    return engine::TypeRegistry::Get<FieldsRecord>();
}

TEST(InspectorFieldAttribute, AMarkWithoutArgumentsHasTheDefaults) {
    const InspectorFieldAttribute mark;
    // An order of -1 stands for no order: such a field is stored under its name, as "picture" is
    // in the record.
    EXPECT_EQ(mark.get_Order(), -1);
    EXPECT_EQ(mark.get_Width(), 100);
    EXPECT_EQ(mark.get_Tooltip(), "");
    EXPECT_FALSE(mark.get_UseDeviceResource());
    EXPECT_FALSE(mark.get_SecondOption());
    EXPECT_EQ(mark.get_LoadGroups(), 2);
}

TEST(ContentFieldCache, ListsSupportedFieldsUnderTheirKeys) {
    const std::vector<game::ContentFieldInfo>& fields = ContentFieldCache::GetFieldsOf(RecordType());
    // A field's key is its inspector order if one is set, otherwise its name. "first" and "second"
    // both have order 3, so keys can repeat. "anything" and "big" are missing, which puts those
    // two at positions 8 and 9.
    std::vector<std::string> keys;
    for (const auto& field : fields) keys.push_back(field.get_Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"count", "scale", "label", "shown", "shade", "target", "group", "picture",
                                              "3", "3"}));
    const game::ContentFieldInfo& picture = fields[7];
    EXPECT_EQ(picture.get_Class(), ContentFieldClass::Asset);
    EXPECT_TRUE(picture.get_UseDeviceResource());
    EXPECT_EQ(picture.get_LoadGroups(), 0);
    // A mark that sets no load groups brings its default of 2; "picture" sets 0 itself.
    EXPECT_EQ(fields[8].get_LoadGroups(), 2);
    EXPECT_EQ(fields[0].get_LoadGroups(), 0) << "no inspector mark, no load groups";
    EXPECT_EQ(fields[5].get_Class(), ContentFieldClass::Path);
    EXPECT_EQ(fields[6].get_Class(), ContentFieldClass::Folder);
}

TEST(ContentFieldCache, TheFirstListBuiltUnderANameStays) {
    // A null type builds an empty list under the name. The second Build, with a real type, does
    // not replace it, and looking up a name that was never built gives null rather than an empty
    // list.
    ContentFieldCache::Build("FieldsCacheName", nullptr);
    ContentFieldCache::Build("FieldsCacheName", &RecordType());
    ASSERT_NE(ContentFieldCache::GetFields("FieldsCacheName"), nullptr);
    EXPECT_TRUE(ContentFieldCache::GetFields("FieldsCacheName")->empty());
    EXPECT_EQ(ContentFieldCache::GetFields("NeverBuilt"), nullptr);
}

TEST(ContentFieldUtility, DefaultsComeFromTheDeclarationWhenItFits) {
    // FindField's result is used unchecked, so the name must be one registered for the record.
    const auto defaultOf = [](const char* name) {
        return ContentFieldUtility::GetDefaultValue(*RecordType().FindField(name));
    };
    EXPECT_EQ(defaultOf("count"), game::ContentValue(std::int32_t{5}));
    // The declared default is the integer 2. It is not converted to the field's float type, so the
    // field gets plain zero.
    EXPECT_EQ(defaultOf("scale"), game::ContentValue(0.0f));
    EXPECT_EQ(defaultOf("label"), game::ContentValue(std::string()));
    // The declared text "grey" matches the member Grey whatever its case, and the value holds that
    // member's number, 5.
    EXPECT_EQ(defaultOf("shade"), game::ContentValue(game::ContentEnumValue{5}));
    EXPECT_EQ(defaultOf("target"), game::ContentValue(std::string("Music.Theme")));
    EXPECT_TRUE(defaultOf("picture").IsNone());

    EXPECT_EQ(ContentFieldUtility::GetDeclaredDefault<std::int32_t>(&RecordType(), "count"), 5);
    EXPECT_EQ(ContentFieldUtility::GetDeclaredDefault<FieldsShade>(&RecordType(), "shade"), FieldsShade::Grey);
    EXPECT_EQ(ContentFieldUtility::GetDeclaredDefault<game::ContentPath>(&RecordType(), "target").ToString(),
              "Music.Theme");
    EXPECT_EQ(ContentFieldUtility::GetDeclaredDefault<float>(&RecordType(), "scale"), 0.0f);
    // Without a type there is no declaration to read, and the result is the empty value of the
    // requested type.
    EXPECT_EQ(ContentFieldUtility::GetDeclaredDefault<std::string>(nullptr, "label"), "");
}

TEST(ContentFieldUtility, TextsConvertToTheFieldsClass) {
    // Kept as named locals because the table below stores pointers to them.
    const engine::FieldType shade = engine::FieldTraits<FieldsShade>::Make();
    const engine::FieldType empty = engine::FieldTraits<FieldsEmpty>::Make();
    const engine::FieldType number = engine::FieldTraits<std::int32_t>::Make();
    const engine::FieldType real = engine::FieldTraits<float>::Make();
    const engine::FieldType flag = engine::FieldTraits<bool>::Make();
    const engine::FieldType path = engine::FieldTraits<game::ContentPath>::Make();
    const engine::FieldType picture = engine::FieldTraits<engine::Ref<engine::Texture2D>>::Make();
    // Spaces around a number are ignored, but one stray character spoils it: "4x" gives 0, not 4.
    // An unknown member such as "Purple" becomes the lowest value, Light. Enum texts stay texts
    // when parsing is off or the enum is empty, and so do paths and asset references.
    const struct {
        const char* text;
        const engine::FieldType* type;
        bool parseEnums;
        game::ContentValue expected;
    } cases[] = {
        {" 42 ", &number, true, game::ContentValue(std::int32_t{42})},
        {"-7", &number, true, game::ContentValue(std::int32_t{-7})},
        {"4x", &number, true, game::ContentValue(std::int32_t{0})},
        {"", &number, true, game::ContentValue(std::int32_t{0})},
        {"2.5", &real, true, game::ContentValue(2.5f)},
        {"True", &flag, true, game::ContentValue(true)},
        {"yes", &flag, true, game::ContentValue(false)},
        {"LIGHT", &shade, true, game::ContentValue(game::ContentEnumValue{1})},
        {"Purple", &shade, true, game::ContentValue(game::ContentEnumValue{1})},
        {"Light", &shade, false, game::ContentValue(std::string("Light"))},
        {"Any", &empty, true, game::ContentValue(std::string("Any"))},
        {"Music.Theme", &path, true, game::ContentValue(std::string("Music.Theme"))},
        {"Atlas/Icons", &picture, true, game::ContentValue(std::string("Atlas/Icons"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContentFieldUtility::ConvertText(std::string(c.text), *c.type, c.parseEnums), c.expected);
    }
    EXPECT_EQ(ContentFieldUtility::Convert<std::int32_t>(std::string("12"), 3), 12);
    // The fallback stands in for a missing text. An unreadable number is a different case, which
    // the table above shows as 0.
    EXPECT_EQ(ContentFieldUtility::Convert<std::int32_t>(std::nullopt, 3), 3);
    // Enum texts are not parsed on this way, so even a valid member name gives the fallback.
    EXPECT_EQ(ContentFieldUtility::Convert<FieldsShade>(std::string("Light"), FieldsShade::Grey), FieldsShade::Grey);
}

TEST(ContentFieldUtility, ContentPathsComeFromBelowTheContentRoot) {
    std::string path;
    // Both the content root and the file extension are cut off, so
    // "Assets/Content/Audio/Click.wav" and the same path without ".wav" give one content path.
    EXPECT_TRUE(ContentFieldUtility::TryGetContentPath("Assets/Content/Audio/Click.wav", path));
    EXPECT_EQ(path, "Audio/Click");
    EXPECT_TRUE(ContentFieldUtility::TryGetContentPath("Assets/Content/Audio/Click", path));
    EXPECT_EQ(path, "Audio/Click");
    EXPECT_FALSE(ContentFieldUtility::TryGetContentPath("Assets/Other/Click.wav", path));
    // A failed call empties the output instead of leaving the "Audio/Click" of the call before.
    EXPECT_EQ(path, "");
}

TEST(ContentFieldUtility, ClassMarksAndSelectorsAreFound) {
    EXPECT_TRUE(ContentFieldUtility::IsTypeFlagged(RecordType()));
    ASSERT_NE(game::ContentTypeAttribute::Find(RecordType()), nullptr);
    EXPECT_EQ(game::ContentTypeAttribute::Find(RecordType())->get_Category(), "TESTS");
    EXPECT_FALSE(ContentFieldUtility::IsTypeFlagged(engine::TypeRegistry::Get<engine::Texture2D>()));
    // "label" is the one field of the record that carries the selector mark.
    ASSERT_NE(ContentFieldUtility::GetSelectorField(RecordType()), nullptr);
    EXPECT_EQ(ContentFieldUtility::GetSelectorField(RecordType())->get_Name(), "label");
    EXPECT_TRUE(ContentFieldUtility::IsNumeric(engine::FieldTraits<float>::Make()));
    EXPECT_FALSE(ContentFieldUtility::IsNumeric(engine::FieldTraits<bool>::Make()));
}

TEST(ContentFieldCache, AtlasFramesStoreTheirFieldsUnderTheirInspectorOrders) {
    const engine::TypeInfo& frame = engine::TypeRegistry::Get<game::VromiAtlasFrame>();
    std::vector<std::string> keys;
    for (const auto& field : ContentFieldCache::GetFieldsOf(frame)) keys.push_back(field.get_Key());
    // frameObject (2) refers to the root object class, which names no kind of asset.
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "3", "4", "5", "6", "7", "8", "9"}));
    // Position 1 is the field with key "3", because the one with order 2 is not listed.
    EXPECT_TRUE(ContentFieldCache::GetFieldsOf(frame)[1].get_UseDeviceResource());
    ASSERT_NE(game::ContentTypeAttribute::Find(frame), nullptr);
    EXPECT_EQ(game::ContentTypeAttribute::Find(frame)->get_DisplayName(), "Vromi Texture Atlas Data");
}

}  // namespace

TEST(ContentFieldUtility, ValuesSurviveTheBinaryFormAndNoValueHasNoBytes) {
    using game::ContentValue;
    // The 64-bit values, 1 << 40 and 5 << 48, do not fit in 32 bits, so a form that cut them short
    // would fail. 2.5 is exact in binary, which lets the float be compared for equality.
    const ContentValue values[] = {
        ContentValue(std::int32_t{-7}),
        ContentValue(std::int64_t{1} << 40),
        ContentValue(2.5f),
        ContentValue(true),
        ContentValue(std::string("Audio.Click")),
        ContentValue(game::ContentEnumValue{3}),
        ContentValue(ContentValue::KeyList{1, std::int64_t{5} << 48}),
    };
    for (const ContentValue& value : values) {
        const std::vector<std::uint8_t> bytes = ContentFieldUtility::Serialize(value);
        // Even the smallest value needs some bytes, because an empty array is reserved for no
        // value, as the checks after the loop show.
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(ContentFieldUtility::Deserialize(bytes), value);
    }
    EXPECT_TRUE(ContentFieldUtility::Serialize(ContentValue()).empty());
    EXPECT_TRUE(ContentFieldUtility::Deserialize({}).IsNone());
    std::vector<std::uint8_t> damaged = ContentFieldUtility::Serialize(ContentValue(std::string("text")));
    // Without its last byte the text is incomplete; reading it must throw rather than return a
    // shorter text.
    damaged.pop_back();
    EXPECT_THROW((void)ContentFieldUtility::Deserialize(damaged), engine::FormatException);
}
