/*
 * Checks run-time type reflection: finding classes and enums by name or C++ type, reaching fields
 * through untyped pointers, creating objects, casting up and invoking methods by name. A static
 * initializer registers the sample types once, before the tests run, and the tests share that
 * registry. Nothing is unregistered, so a registration made inside a test stays for those after
 * it.
 */
#include "engine/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

// The gaps between the values keep a number distinct from a position: 3 is Alert, although Alert
// is second in the list.
enum class Mood : std::int32_t { Calm = 0, Alert = 3, Panic = 7 };

struct Inner {
    float weight = 1.5f;
};

// The virtual destructor makes the type polymorphic, so typeid on a reference yields the derived
// class, and a derived object can be deleted through a BaseRecord pointer.
struct BaseRecord {
    virtual ~BaseRecord() = default;
    std::string id = "base";
    int shared = 1;
};

struct Record : BaseRecord {
    int count = 2;
    Mood mood = Mood::Alert;
    Inner inner;
    std::vector<int> values{1, 2};
    int shared = 9;  // hides the base field of the same name
    float lastHit = 0;
    int calls = 0;
    void Touch() { ++calls; }
    void Hit(float amount) { lastHit = amount; }
};

// A second base ahead of the registered one makes the upcast move the pointer.
struct Padding {
    virtual ~Padding() = default;
    double pad = 0;
};
// Record lies behind Padding, so an Offset pointer and its Record pointer hold different
// addresses.
struct Offset : Padding, Record {};

// Running a lambda to initialize a constant lets registration code stand at namespace scope. Types
// come ahead of those that use them: Mood, Inner and BaseRecord before Record, and Record before
// Offset.
const bool registered = [] {
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<Mood>("Tests.Mood", {{"Calm", Mood::Calm}, {"Alert", Mood::Alert}, {"Panic", Mood::Panic}});
    TypeRegistry::Register<Inner>("Tests.Inner").Field("weight", &Inner::weight);
    TypeRegistry::Register<BaseRecord>("Tests.BaseRecord").Field("id", &BaseRecord::id).Field("shared", &BaseRecord::shared);
    TypeRegistry::Register<Record, BaseRecord>("Tests.Record")
        .Field("count", &Record::count)
        .Field("mood", &Record::mood)
        .Field("inner", &Record::inner)
        .Field("values", &Record::values)
        .Field("shared", &Record::shared)
        .Method("Touch", &Record::Touch)
        .Method("Hit", &Record::Hit);
    TypeRegistry::Register<Offset, Record>("Tests.Offset");
    return true;
}();

}  // namespace

TEST(TypeRegistry, FindsClassesByFullNameAndCppType) {
    const engine::TypeInfo* byName = engine::TypeRegistry::Find("Tests.Record");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, engine::TypeRegistry::Find<Record>());
    EXPECT_EQ(byName->get_Name(), "Record");
    EXPECT_EQ(byName->get_Base(), engine::TypeRegistry::Find<BaseRecord>());
    EXPECT_EQ(engine::TypeRegistry::Find("Tests.Missing"), nullptr);
    // A class that is already registered is refused even under a new name. The extra parentheses
    // keep the comma between the template arguments from splitting the macro's argument.
    EXPECT_THROW((engine::TypeRegistry::Register<Record, BaseRecord>("Tests.Again")), engine::InvalidOperationException);
}

namespace {
// Kept out of the static initializer above, since its test needs a lookup that fails first.
struct LateRecord {
    virtual ~LateRecord() = default;
};
}  // namespace

// Lookups by typeid are remembered; a registration made after a miss is found all the same.
TEST(TypeRegistry, FindsTheDynamicTypeByTypeidAlsoWhenRegisteredAfterAMiss) {
    const Offset offset;
    const BaseRecord& base = offset;
    EXPECT_EQ(engine::TypeRegistry::Find(typeid(base)), engine::TypeRegistry::Find("Tests.Offset"));
    EXPECT_EQ(engine::TypeRegistry::Find(typeid(base)), engine::TypeRegistry::Find(std::type_index(typeid(base))));
    EXPECT_EQ(engine::TypeRegistry::Find(typeid(LateRecord)), nullptr);
    engine::TypeRegistry::Register<LateRecord>("Tests.LateRecord");
    ASSERT_NE(engine::TypeRegistry::Find(typeid(LateRecord)), nullptr);
    EXPECT_EQ(engine::TypeRegistry::Find(typeid(LateRecord)), engine::TypeRegistry::Find("Tests.LateRecord"));
}

TEST(TypeRegistry, ListsOwnFieldsBeforeInheritedOnesAndFindsTheNearest) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<Record>();
    std::vector<std::string> names;
    for (const engine::FieldInfo* field : type.GetFields()) names.push_back(field->get_Name());
    EXPECT_EQ(names, (std::vector<std::string>{"count", "mood", "inner", "values", "shared", "id", "shared"}));

    Record record;
    // Both fields named shared are listed, but the lookup by name stops at Record's own, so it
    // reads 9 and not the base's 1.
    EXPECT_EQ(type.FindField("shared")->Get<int>(&record, type), 9);
    EXPECT_EQ(type.FindField("id")->Get<std::string>(&record, type), "base");
    EXPECT_EQ(type.FindField("nope"), nullptr);
    // count is an int, and reading it as another type throws instead of converting.
    EXPECT_THROW((void)type.FindField("count")->Get<float>(&record, type), engine::InvalidCastException);
}

TEST(TypeRegistry, DescribesFieldKinds) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<Record>();
    EXPECT_EQ(type.FindField("count")->get_Kind(), engine::FieldKind::Int32);
    const engine::FieldInfo* mood = type.FindField("mood");
    ASSERT_EQ(mood->get_Kind(), engine::FieldKind::Enum);
    ASSERT_NE(mood->get_Type().Enum(), nullptr);
    const engine::FieldInfo* inner = type.FindField("inner");
    EXPECT_EQ(inner->get_Kind(), engine::FieldKind::Struct);
    EXPECT_EQ(inner->get_Type().Type(), engine::TypeRegistry::Find<Inner>());
    const engine::FieldInfo* values = type.FindField("values");
    ASSERT_EQ(values->get_Kind(), engine::FieldKind::List);
    EXPECT_EQ(values->get_Type().element->kind, engine::FieldKind::Int32);

    Record record;
    // The vector is handled without its type: size 2 grows to 3, the address of element 2 receives
    // 5, and the record itself then holds 1, 2, 5.
    void* list = values->Address(&record, type);
    EXPECT_EQ(values->get_Type().list.size(list), 2u);
    values->get_Type().list.resize(list, 3);
    *static_cast<int*>(values->get_Type().list.at(list, 2)) = 5;
    EXPECT_EQ(record.values, (std::vector<int>{1, 2, 5}));
}

TEST(TypeRegistry, EnumParsesExactThenIgnoringCaseAndReadsItsStorage) {
    const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(Mood));
    ASSERT_NE(info, nullptr);
    // Starts at a number no enumerator has, so the 7 can only come from parsing the lower-case
    // name.
    std::int64_t value = -1;
    EXPECT_TRUE(info->TryParse("panic", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(info->TryParse("Sleepy", value));
    EXPECT_EQ(*info->NameOf(3), "Alert");
    EXPECT_EQ(info->NameOf(4), nullptr);
    Mood mood = Mood::Calm;
    info->Write(&mood, 7);
    EXPECT_EQ(mood, Mood::Panic);
    EXPECT_EQ(info->Read(&mood), 7);
}

TEST(TypeRegistry, CreatesInstancesAndUpcastsThroughMultipleBases) {
    const engine::TypeInfo& offset = engine::TypeRegistry::Get<Offset>();
    std::unique_ptr<BaseRecord> made = offset.CreateAs<BaseRecord>();
    ASSERT_NE(dynamic_cast<Offset*>(made.get()), nullptr);

    Offset object;
    object.count = 41;
    // Inherited field read through the derived class's pointer.
    EXPECT_EQ(offset.FindField("count")->Get<int>(&object, offset), 41);
    // The static_cast adds Record's distance from the start of Offset, which the registry's
    // untyped cast must reproduce.
    EXPECT_EQ(offset.Upcast(&object, engine::TypeRegistry::Get<Record>()), static_cast<Record*>(&object));
    EXPECT_THROW((void)engine::TypeRegistry::Get<Inner>().Upcast(&object, offset), engine::InvalidCastException);
}

TEST(TypeRegistry, InvokesMethodsByNameWithConvertedArguments) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<Offset>();
    Offset object;
    // Touch takes no arguments, hence the null pointer. Both methods are registered on Record and
    // reached through Offset.
    type.FindMethod("Touch")->Invoke(&object, type, nullptr);
    std::any argument = 3;  // an int for a float parameter
    type.FindMethod("Hit")->Invoke(&object, type, &argument);
    EXPECT_EQ(object.calls, 1);
    EXPECT_FLOAT_EQ(object.lastHit, 3.0f);
    std::any wrong = std::string("x");
    EXPECT_THROW(type.FindMethod("Hit")->Invoke(&object, type, &wrong), engine::ArgumentException);
    EXPECT_EQ(type.FindMethod("Missing"), nullptr);
}
