// Fields written as text (a registered text converter) and fields reached
// through a pointer their class owns.

#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/TypeRegistry.h"

namespace {

using nlohmann::json;

// A value whose text is "<n>s".
struct Seconds {
    int count = 0;
};

struct InnerForm {
    int level = 1;
    std::string label;
};

class Holder : public engine::MonoBehaviour {
public:
    // The 3 is what the rejection test expects to find untouched after a bad value.
    Seconds delay{3};
    std::vector<Seconds> steps;
    // Each Holder allocates its own InnerForm on construction, so the inner field can be reached
    // at once and a clone starts with separate storage.
    std::unique_ptr<InnerForm> inner = std::make_unique<InnerForm>();
};

// The initializer registers everything during static initialization, before the tests run; the
// bool only gives that code somewhere to run.
const bool registered = [] {
    using engine::TypeRegistry;
    TypeRegistry::RegisterTextConverter<Seconds>(
        [](const Seconds& value) { return std::to_string(value.count) + "s"; },
        [](std::string_view text, Seconds& value) {
            // At least one character must stand before the s, so "s" alone is refused, and so is
            // "12", which lacks the s.
            if (text.size() < 2 || text.back() != 's') return false;
            int count = 0;
            const char* end = text.data() + text.size() - 1;
            const auto [stop, error] = std::from_chars(text.data(), end, count);
            // Parsing must use up all the text before the s: "12s" stops at end and passes, while
            // "1x2s" stops at the x and fails. The value is assigned only after this, so a refused
            // text changes nothing.
            if (error != std::errc() || stop != end) return false;
            value.count = count;
            return true;
        });
    TypeRegistry::Register<InnerForm>("FieldForms.Inner")
        .Field("level", &InnerForm::level)
        .Field("label", &InnerForm::label);
    // The inner field is registered through a function that follows the pointer, since a member
    // pointer of Holder leads to the unique_ptr and not to the InnerForm. The unary plus turns the
    // lambda into a plain function pointer, and the function needs inner to be non-null.
    TypeRegistry::Register<Holder, engine::MonoBehaviour>("FieldForms.Holder")
        .Field("delay", &Holder::delay)
        .Field("steps", &Holder::steps)
        .Field("inner", +[](Holder& holder) -> InnerForm& { return *holder.inner; });
    return true;
}();

const engine::TypeInfo& HolderType() { return engine::TypeRegistry::Get<Holder>(); }

class FieldForms : public EngineFixture {
protected:
    Holder* MakeHolder() { return engine::GameObject::Create("Holder")->AddComponent<Holder>(); }
    // The quoted file name becomes the prefix of the warnings checked below.
    static void Read(Holder& holder, const json& fields) {
        engine::FieldJson::ReadFields(HolderType(), &holder, fields, {{}, "'h.json'"});
    }
};

TEST_F(FieldForms, TextFormValuesAreReadAndWrittenAsTheirText) {
    Holder* holder = MakeHolder();
    Read(*holder, {{"delay", "12s"}, {"steps", {"1s", "20s"}}});
    EXPECT_EQ(holder->delay.count, 12);
    ASSERT_EQ(holder->steps.size(), 2u);
    EXPECT_EQ(holder->steps[1].count, 20);

    const json written = engine::FieldJson::WriteFields(HolderType(), holder);
    EXPECT_EQ(written["delay"], "12s");
    EXPECT_EQ(written["steps"], json({"1s", "20s"}));
}

TEST_F(FieldForms, AValueThatIsNotTheTypesTextIsLoggedAndLeavesTheField) {
    // The first two are strings the converter refuses; the rest are not strings at all. None may
    // throw, and each costs exactly one warning.
    const json cases[] = {"12", "s", 12, json::object({{"count", 4}}), nullptr};
    for (const json& value : cases) {
        SCOPED_TRACE(value.dump());
        LogCapture log;
        Holder* holder = MakeHolder();
        Read(*holder, {{"delay", value}});
        EXPECT_EQ(holder->delay.count, 3);
        ASSERT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'h.json': field 'delay': " + value.dump() +
                                                               " is not a text of the field's type; the value is skipped"))
            << log.Dump();
    }
}

TEST_F(FieldForms, AFieldBehindAPointerIsReadAndWrittenInTheStorageItPointsAt) {
    Holder* holder = MakeHolder();
    Read(*holder, {{"inner", {{"level", 7}, {"label", "deep"}}}});
    EXPECT_EQ(holder->inner->level, 7);
    EXPECT_EQ(holder->inner->label, "deep");
    EXPECT_EQ(engine::FieldJson::WriteFields(HolderType(), holder)["inner"], json({{"level", 7}, {"label", "deep"}}));
}

TEST_F(FieldForms, InstantiateCopiesTextFormValuesAndFieldsBehindPointersIntoTheClonesOwnStorage) {
    Holder* original = MakeHolder();
    original->delay.count = 9;
    original->steps = {{4}};
    original->inner->level = 5;
    original->inner->label = "copied";

    auto* cloneObject = engine::Object::Instantiate(original->get_gameObject());
    Holder* clone = cloneObject->GetComponent<Holder>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->delay.count, 9);
    ASSERT_EQ(clone->steps.size(), 1u);
    EXPECT_EQ(clone->steps[0].count, 4);
    // Compares addresses: a clone sharing the original's InnerForm would pass the value checks
    // below, and both owners would delete it.
    ASSERT_NE(clone->inner, original->inner);
    EXPECT_EQ(clone->inner->level, 5);
    EXPECT_EQ(clone->inner->label, "copied");
}

}  // namespace
