/*
 * Checks how the type registry handles marks on fields, default resets, enum flags and text
 * converters, and how data assets are created from a registered class. One static initialiser
 * registers the sample types during start-up, and the tests then look them up by type with Get or
 * one of the Find calls. The initialisers and mark levels of the sample types are distinct
 * numbers, so an expected value shows where it came from. Two tests also register a small type of
 * their own inside the test body.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/ScriptableObject.h"
#include "engine/TypeRegistry.h"

namespace {

struct Tag : engine::Attribute {
    explicit Tag(int level_) : level(level_) {}
    int level;
};
// Being a Tag as well, it turns up in queries for either class; level 9 tells it apart from a
// plain Tag.
struct SpecialTag : Tag {
    SpecialTag() : Tag(9) {}
};
struct OtherMark : engine::Attribute {};

// Non-zero defaults let the reset test tell a freshly constructed Point from memory that was
// merely zeroed.
struct Point {
    int x = 4;
    int y = 5;
};

struct Marked {
    int plain = 1;
    int tagged = 2;
    Point point;
    std::vector<int> list{1, 2, 3};
};

struct Asset : engine::ScriptableObject {
    int value = 42;
};
// The pure virtual Run leaves nothing to instantiate, yet the class can still be registered and
// looked up.
struct AbstractAsset : engine::ScriptableObject {
    virtual void Run() = 0;
};

enum class Bits : std::int32_t { None = 0, A = 1, B = 2 };

struct Millis {
    long long count = 0;
};

// The lambda runs for its side effects; the bool only gives the initialiser something to store.
const bool registered = [] {
    using engine::TypeRegistry;
    TypeRegistry::Register<Point>("Tests.Marks.Point").Field("x", &Point::x).Field("y", &Point::y);
    // With applies to the latest Field in the chain, so all three marks land on "tagged".
    // Inserting another Field before them would move the marks to that one.
    TypeRegistry::Register<Marked>("Tests.Marks.Marked")
        .Field("plain", &Marked::plain)
        .Field("tagged", &Marked::tagged)
        .With<Tag>(1)
        .With<SpecialTag>()
        .With<OtherMark>()
        .Field("point", &Marked::point)
        .Field("list", &Marked::list);
    TypeRegistry::Register<Asset, engine::ScriptableObject>("Tests.Marks.Asset").Field("value", &Asset::value);
    TypeRegistry::Register<AbstractAsset, engine::ScriptableObject>("Tests.Marks.AbstractAsset");
    TypeRegistry::RegisterEnum<Bits>("Tests.Marks.Bits", {{"None", Bits::None}, {"A", Bits::A}, {"B", Bits::B}}).Flags();
    TypeRegistry::RegisterTextConverter<Millis>(
        [](const Millis& value) { return std::to_string(value.count) + "ms"; },
        [](std::string_view text, Millis& value) {
            // The length test comes first: it keeps size() - 2 from wrapping round on short text
            // and turns down a bare "ms" that has no digits.
            if (text.size() < 3 || text.substr(text.size() - 2) != "ms") return false;
            // from_chars stops at the first character it can't use, so success alone is not
            // enough. For "25x0ms" it reads 25 and stops at the x, and the comparison of end then
            // rejects the text.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size() - 2, value.count);
            return error == std::errc() && end == text.data() + text.size() - 2;
        });
    return true;
}();

TEST(FieldMarks, AttributesBelongToTheFieldRegisteredBeforeThemAndMatchByClass) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<Marked>();
    EXPECT_TRUE(type.FindField("plain")->GetCustomAttributes<Tag>().empty());

    const engine::FieldInfo& tagged = *type.FindField("tagged");
    const auto tags = tagged.GetCustomAttributes<Tag>();  // derived marks count as the base mark
    ASSERT_EQ(tags.size(), 2u);
    // Marks come back in the order they were registered: Tag(1), then SpecialTag.
    EXPECT_EQ(tags[0]->level, 1);
    EXPECT_EQ(tags[1]->level, 9);
    EXPECT_EQ(tagged.GetCustomAttributes<SpecialTag>().size(), 1u);
    EXPECT_EQ(tagged.GetCustomAttributes<OtherMark>().size(), 1u);
}

TEST(FieldMarks, AnAttributeWithoutAFieldIsRejected) {
    // With no Field call made for it, this type has nothing that a mark could attach to.
    struct Bare {};
    engine::TypeInfo& type = engine::TypeRegistry::Register<Bare>("Tests.Marks.Bare");
    EXPECT_THROW(type.With<OtherMark>(), engine::InvalidOperationException);
}

TEST(FieldMarks, ResetAssignsTheDefaultValueOfTheFieldsType) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<Marked>();
    Marked record;
    record.point = {7, 8};
    record.tagged = 11;
    for (const char* name : {"point", "tagged", "list"}) {
        const engine::FieldInfo& field = *type.FindField(name);
        ASSERT_NE(field.get_Type().reset, nullptr) << name;
        // The reset belongs to the field's type and gets the field's own address, so it knows
        // nothing of the initialisers in Marked.
        field.get_Type().reset(field.Address(&record, type));
    }
    EXPECT_EQ(record.point.x, 4);
    EXPECT_EQ(record.point.y, 5);
    EXPECT_EQ(record.tagged, 0);  // a plain int's default, not the member initialiser
    EXPECT_TRUE(record.list.empty());
}

TEST(FieldMarks, EnumerationsCarryTheirFlagsMark) {
    EXPECT_TRUE(engine::TypeRegistry::FindEnum(typeid(Bits))->get_IsFlags());
    // Registered without the Flags() call that Bits has, which leaves the mark off.
    enum class Plain { X };
    engine::EnumInfo& plain = engine::TypeRegistry::RegisterEnum<Plain>("Tests.Marks.Plain", {{"X", Plain::X}});
    EXPECT_FALSE(plain.get_IsFlags());
}

TEST(FieldMarks, TextConvertersRoundTripRegisteredValueTypes) {
    const engine::TextConverter* converter = engine::TypeRegistry::FindTextConverter(typeid(Millis));
    ASSERT_NE(converter, nullptr);
    Millis value{1500};
    EXPECT_EQ(converter->toText(&value), "1500ms");
    Millis parsed;
    EXPECT_TRUE(converter->fromText("250ms", &parsed));
    EXPECT_EQ(parsed.count, 250);
    // Three characters pass the length test, but the last two are "50" and not "ms".
    EXPECT_FALSE(converter->fromText("250", &parsed));
    EXPECT_EQ(engine::TypeRegistry::FindTextConverter(typeid(Point)), nullptr);
}

TEST(ScriptableObject, CreateInstanceBuildsTheRegisteredClassWithItsDefaults) {
    auto asset = engine::ScriptableObject::CreateInstance<Asset>();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->value, 42);
    EXPECT_TRUE(asset->IsAlive());
    EXPECT_EQ(asset->GetTypeName(), "Tests.Marks.Asset");

    // Taken while the asset is alive, because the anchor outlasts it and is what shows the
    // destruction afterwards.
    const auto anchor = asset->GetAnchor();
    asset.reset();  // the last owner frees it; anything still pointing at it reads destroyed
    EXPECT_EQ(anchor->object, nullptr);
}

TEST(ScriptableObject, CreateInstanceRejectsClassesThatAreNotDataAssetsOrAreAbstract) {
    EXPECT_THROW((void)engine::ScriptableObject::CreateInstance(engine::TypeRegistry::Get<Point>()),
                 engine::InvalidCastException);
    EXPECT_THROW((void)engine::ScriptableObject::CreateInstance(engine::TypeRegistry::Get<AbstractAsset>()),
                 engine::InvalidOperationException);
}

}  // namespace
