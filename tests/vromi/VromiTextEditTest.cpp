/*
 * Takes an editable text field through touch, typing, submit, cancel, applying and loading, and
 * checks what it shows, what it stores and which actions it sends. Typing goes through the static
 * on-screen keyboard, and a Step then gives the field a frame in which to pick up the change. The
 * shown text, the field's value and the cache entry under its key are three separate things, and
 * the tests tell them apart: typing changes the first, applying changes the first and the third.
 * Actions arrive through the global dispatch handler that the fixture installs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "core/InputEvent.h"
#include "core/InputResponse.h"
#include "core/InputTrackingRecord.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/TouchScreenKeyboard.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiTextEdit.h"

namespace {

using engine::TouchScreenKeyboard;
using game::VromiPersistentDataCache;
using game::VromiTextEdit;

class VromiTextEditTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The handler is global and captures this fixture, so TearDown must clear it; left in
        // place it would refer to a destroyed object.
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any&) {
                actions.push_back(action);
                return true;
            });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        EngineFixture::TearDown();
    }
    // A field showing `designed`, started with the settings given.
    VromiTextEdit* MakeField(const std::string& designed, const std::string& key = "") {
        auto* object = engine::GameObject::Create("NameField");
        // The object stays inactive while the settings are assigned, because the field starts when
        // it is enabled and would otherwise load without its text and key.
        object->SetActive(false);
        auto* field = object->AddComponent<VromiTextEdit>();
        field->text = designed;
        field->dataKey = key;
        field->finishedAction = "NameDone";
        field->appliedAction = "NameApplied";
        object->SetActive(true);
        Step();
        return field;
    }
    static game::InputResponse Touch(VromiTextEdit* field, int kind = game::InputEventKind::Down) {
        game::InputTrackingRecord record(game::InputEvent(kind, 0, 0.0f, 0.0f), {});
        // Starting from Unhandled makes the returned value show what HandleInput chose: Handled
        // for an active field, Progressed for an inactive one.
        game::InputResponse response = game::InputResponse::Unhandled;
        field->HandleInput(record, response);
        return response;
    }

    std::vector<std::string> actions;
};

TEST_F(VromiTextEditTest, ATouchOpensTheKeyboardWithTheStoredValueAsPlaceholder) {
    auto* field = MakeField("Hunter");
    EXPECT_EQ(field->value, "Hunter");
    EXPECT_EQ(Touch(field), game::InputResponse::Handled);
    ASSERT_TRUE(field->get_Editing());
    const auto keyboard = field->get_Keyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->get_text(), "") << "starts empty";
    EXPECT_EQ(keyboard->get_placeholder(), "Hunter");
    EXPECT_EQ(keyboard->get_type(), engine::TouchScreenKeyboardType::ASCIICapable);
    EXPECT_FALSE(keyboard->get_autocorrection());
    EXPECT_FALSE(keyboard->get_multiline());
    EXPECT_EQ(Touch(field), game::InputResponse::Handled);
    EXPECT_EQ(field->get_Keyboard(), keyboard) << "one keyboard per field";

    field->CloseKeyboard();
    // With startEmpty off, a keyboard opens with the value as its text. The old keyboard is closed
    // first, since a touch during an edit keeps the one already open.
    field->startEmpty = false;
    field->set_Active(false);
    EXPECT_EQ(Touch(field), game::InputResponse::Progressed);
    EXPECT_EQ(field->get_Keyboard(), nullptr);
    field->set_Active(true);
    (void)Touch(field);
    EXPECT_EQ(field->get_Keyboard()->get_text(), "Hunter");
}

TEST_F(VromiTextEditTest, TypedTextShowsSanitisedAndSubmitEndsTheEditWithoutApplying) {
    auto* field = MakeField("Hunter");
    (void)Touch(field);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The text is limited to 20 units, and a UTF-16 unit of 256 or more becomes '-'. The two CJK
    // characters give one dash each; U+1F600 is the pair D83D DE00 and gives two; U+00E9 is 233
    // and stays.
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},  // 25 typed, 20 kept
        {"Ann \xE6\x97\xA5\xE6\x9C\xAC", "Ann --"},              // CJK
        {"ok \xF0\x9F\x98\x80", "ok --"},                         // an emoji is two code units
        {"caf\xC3\xA9", "caf\xC3\xA9"},                           // below 256 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(TouchScreenKeyboard::Type(c.typed));
        Step();
        EXPECT_EQ(field->get_Text(), c.shown);
        // The sanitised text is also written back to the keyboard, so the next edit starts from
        // what the field shows.
        EXPECT_EQ(field->get_Keyboard()->get_text(), c.shown);
    }
    ASSERT_TRUE(TouchScreenKeyboard::Submit());
    Step();
    EXPECT_FALSE(field->get_Editing());
    EXPECT_EQ(field->get_Keyboard(), nullptr);
    EXPECT_EQ(field->get_Text(), "caf\xC3\xA9");
    EXPECT_EQ(field->value, "Hunter") << "typing alone commits nothing";
    EXPECT_EQ(actions, std::vector<std::string>{"NameDone"});
}

TEST_F(VromiTextEditTest, CancelRestoresTheValueAndStillFinishes) {
    auto* field = MakeField("Hunter");
    (void)Touch(field);
    ASSERT_TRUE(TouchScreenKeyboard::Type("Zed"));
    Step();
    EXPECT_EQ(field->get_Text(), "Zed");
    ASSERT_TRUE(TouchScreenKeyboard::Cancel());
    Step();
    EXPECT_EQ(field->get_Text(), "Hunter");
    EXPECT_EQ(actions, std::vector<std::string>{"NameDone"});
    // Disabling mid-edit closes the keyboard without an action.
    (void)Touch(field);
    // No Step follows: the keyboard is gone as soon as SetActive returns, and the count of one
    // action is still that of the cancel above.
    field->get_gameObject()->SetActive(false);
    EXPECT_FALSE(field->get_Editing());
    EXPECT_FALSE(TouchScreenKeyboard::get_visible());
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(VromiTextEditTest, AppliedTextIsStoredUnderItsKeyAndABlankTextAppliesTheValue) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    auto* field = MakeField("Designed", "Profile.Name");
    ASSERT_NE(cache->GetValue("Profile.Name"), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(*cache->GetValue("Profile.Name")), "") << "no entry: the empty value is stored";
    EXPECT_EQ(field->get_Text(), "Designed");
    EXPECT_EQ(field->value, "Designed");

    // Applying writes the text to the cache but leaves value at "Designed", which is why the blank
    // text below brings back "Designed" and not "Ann".
    field->ApplyText("Ann");
    EXPECT_EQ(field->get_Text(), "Ann");
    EXPECT_EQ(std::any_cast<std::string>(*cache->GetValue("Profile.Name")), "Ann");
    EXPECT_EQ(actions, std::vector<std::string>{"NameApplied"});
    field->ApplyText("   ");  // blank: the value, "Designed"
    EXPECT_EQ(field->get_Text(), "Designed");
    actions.clear();
    field->ApplyText(" \t");
    EXPECT_TRUE(actions.empty()) << "already shown";

    // The entry exists before the field starts, so it wins over the designed text. It is boxed as
    // std::string, the type the casts here ask for.
    cache->SetValue("Other.Name", VromiPersistentDataCache::Box(std::string("Stored")));
    auto* second = MakeField("Designed", "Other.Name");
    EXPECT_EQ(second->value, "Stored");
    EXPECT_EQ(second->get_Text(), "Stored");
}

TEST_F(VromiTextEditTest, OpenOnEnableAndANegativeLimitIsAnError) {
    auto* object = engine::GameObject::Create("Auto");
    object->SetActive(false);
    auto* field = object->AddComponent<VromiTextEdit>();
    field->openOnEnable = true;
    object->SetActive(true);
    EXPECT_TRUE(field->get_Editing());
    EXPECT_TRUE(TouchScreenKeyboard::get_visible());
    field->maxLength = -1;
    std::string text = "abc";
    EXPECT_THROW(field->Sanitize(text), engine::ArgumentOutOfRangeException);
}

TEST_F(VromiTextEditTest, OutsidePlayTheValueIsStillStoredInAnExistingCacheButNotRead) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    ASSERT_NE(cache, nullptr);
    cache->SetValue("Edit.Name", VromiPersistentDataCache::Box(std::string("Cached")));
    // The field starts without a key, so starting it leaves the prepared entry alone; key and
    // value are then set by hand.
    auto* field = MakeField("Designed");
    field->dataKey = "Edit.Name";
    field->value = "Held";
    engine::Application::SetPlaying(false);
    field->LoadValue();  // not playing: the cache is not read; the value held is stored
    // The entry is copied out here because StoreValue overwrites it on the next line.
    const std::string loaded = std::any_cast<std::string>(*cache->GetValue("Edit.Name"));
    field->StoreValue("Typed");
    engine::Application::SetPlaying(true);
    EXPECT_EQ(loaded, "Held");
    EXPECT_EQ(field->value, "Designed");
    EXPECT_EQ(std::any_cast<std::string>(*cache->GetValue("Edit.Name")), "Typed");
}

}  // namespace
