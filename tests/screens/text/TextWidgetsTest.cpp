/*
 * Tests three small text widgets: one that reveals its text step by step, a panel that closes
 * itself, and a prompt whose layout and buttons depend on a prompt key. The widgets hang under a
 * ScreenSpy, so an action that a widget sends upwards, or lets through, ends up in the spy's list
 * in the order it was sent. Texts are registered in UiHelpers by key. Reveal timing rests on the
 * fixed frame length set in SetUp. The last fixture repeats the accept case on the shipped prefab
 * instead of a hand-built panel.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PostMissionOfferRules.h"
#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "screens/ClosableTextPanel.h"
#include "screens/PromptButtonPanel.h"
#include "screens/TypewriterText.h"
#include "store/UiHelpers.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace {

using game::MenuPromptRecord;
using game::PromptButtonPanel;
using game::TypewriterText;

// The screen above the widgets: notes the actions that travel up to it.
class ScreenSpy : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        seen.push_back(action);
        // Reporting the action as handled ends its way up here, so SendAction returns true even
        // when no widget below wanted it.
        return true;
    }
    std::vector<std::string> seen;
};

class TextWidgetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A hundredth of a second per frame makes a reveal step of two hundredths last two frames,
        // which is what the frame numbers in the tests count.
        world->set_frameStep(0.01f);
        screen = engine::GameObject::Create("Screen")->AddComponent<ScreenSpy>();
        // The texts cover a closed tag, a tag that never closes, plain letters, and characters
        // that take two bytes each.
        game::UiHelpers::SetText("typed", "a<b>c");
        game::UiHelpers::SetText("open", "a<b");
        game::UiHelpers::SetText("other", "xy");
        game::UiHelpers::SetText("accented", "d\xC3\xA9<i>j\xC3\xA0");  // d, e acute, a tag, j, a grave
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        // The offer rules keep static state, which the prompt tests change; without this reset it
        // would carry over into the next test.
        game::PostMissionOfferRules::ResetState();
        EngineFixture::TearDown();
    }

    // Any component can act as the parent, since just its transform is used.
    engine::GameObject* Child(const std::string& name, engine::Component* parent) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    }
    // The widget starts on the next frame and then reveals whatever text it holds. Tests that send
    // their own text pass an empty one and step once, so that this first reveal is out of the way.
    TypewriterText* MakeTypewriter(const std::string& initial) {
        engine::GameObject* object = Child("Typewriter", screen);
        auto* typewriter = object->AddComponent<TypewriterText>();
        typewriter->text = object->AddComponent<game::VromiText>();
        typewriter->text->set_Text(initial);
        return typewriter;
    }
    ScreenSpy* screen = nullptr;
};

// The texts the widget shows over the frames, each change once; `changedAt`
// gets the frame of each change after the first text.
std::vector<std::string> Texts(TypewriterText* typewriter, const std::function<void()>& step, int frames,
                               std::vector<int>* changedAt = nullptr) {
    // The list opens with the text shown before any step, so its size is one more than the number
    // of changes.
    std::vector<std::string> texts{typewriter->text->get_Text()};
    for (int frame = 1; frame <= frames; ++frame) {
        step();
        // Comparing with the last text kept folds the frames between two reveal steps into one
        // entry.
        if (typewriter->text->get_Text() == texts.back()) continue;
        texts.push_back(typewriter->text->get_Text());
        if (changedAt != nullptr) changedAt->push_back(frame);
    }
    return texts;
}

TEST_F(TextWidgetsTest, ATagAppearsWholeWithTheCharacterAfterItInStepsTwoHundredthsApart) {
    TypewriterText* typewriter = MakeTypewriter("");
    Step(1);
    ASSERT_TRUE(typewriter->HandleAction(TypewriterText::ShowAction, nullptr, std::any(std::string("typed"))));
    std::vector<int> changedAt;
    const auto texts = Texts(typewriter, [this] { Step(1); }, 10, &changedAt);
    // The first letter appears with the action itself. Two frames later the opening bracket shows
    // as a character of its own, and two frames after that the rest of the tag comes together with
    // the "c" behind it, so "a<b" is never shown.
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "a<", "a<b>c"}));
    EXPECT_EQ(changedAt, (std::vector<int>{2, 4}));
    // A timer of zero means that the reveal has ended and no further step is waiting.
    EXPECT_EQ(typewriter->get_StepTimer(), 0.0f);
}

TEST_F(TextWidgetsTest, ACharacterOfSeveralBytesAppearsWholeInOneStep) {
    TypewriterText* typewriter = MakeTypewriter("");
    Step(1);
    ASSERT_TRUE(typewriter->HandleAction(TypewriterText::ShowAction, nullptr, std::any(std::string("accented"))));
    const auto texts = Texts(typewriter, [this] { Step(1); }, 20);
    // Each accented letter is two bytes, and a step that cut between them would show a broken
    // character. No entry ends in half a letter.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"d", "d\xC3\xA9", "d\xC3\xA9<", "d\xC3\xA9<i>j", "d\xC3\xA9<i>j\xC3\xA0"}));
    // The characters are d, e acute, the three of the tag, j and a grave, which makes 7, while the
    // string is 9 bytes long.
    EXPECT_EQ(typewriter->get_ShownCount(), 7) << "characters, not bytes";
}

TEST_F(TextWidgetsTest, StartRevealsTheWidgetsOwnTextFittedBetweenTheAnchors) {
    TypewriterText* typewriter = MakeTypewriter("hi");
    typewriter->leftAnchor = Child("Left", screen)->get_transform();
    typewriter->rightAnchor = Child("Right", screen)->get_transform();
    // The anchors lie at x = -2 and x = 3, so the fitted width is 3 - (-2) = 5. Their difference
    // in y plays no part, and the height of 4 set below is kept.
    typewriter->leftAnchor->get_transform()->set_position({-2.0f, 0.0f, 0.0f});
    typewriter->rightAnchor->get_transform()->set_position({3.0f, 1.0f, 0.0f});
    typewriter->text->set_Size({1.0f, 4.0f});
    const auto texts = Texts(typewriter, [this] { Step(1); }, 6);
    // The full "hi" is seen first because the widget has not started yet; starting cuts it back to
    // "h", and the next reveal step completes it.
    EXPECT_EQ(texts, (std::vector<std::string>{"hi", "h", "hi"}));
    EXPECT_FLOAT_EQ(typewriter->text->get_Size().x, 5.0f);
    EXPECT_FLOAT_EQ(typewriter->text->get_Size().y, 4.0f);
}

TEST_F(TextWidgetsTest, UntranslatedKeysAndOtherDataShowNothingAndARepeatRestarts) {
    TypewriterText* typewriter = MakeTypewriter("");
    Step(1);
    struct Case {
        std::any data;
        const char* shownAtOnce;
        const char* fullText;
    };
    // The cases run in turn on one widget, so each also tests taking over from the one before. A
    // key without a text and data that is not a string both clear the widget at once.
    const std::vector<Case> cases{
        {std::any(std::string("typed")), "a", "a<b>c"},
        {std::any(std::string("no.such.key")), "", ""},
        {std::any(7), "", ""},
        {std::any(std::string("other")), "x", "xy"},
    };
    for (const Case& c : cases) {
        // One frame is too short to finish "a<b>c", so the second case interrupts a reveal that is
        // still running.
        Step(1);
        ASSERT_TRUE(typewriter->HandleAction(TypewriterText::ShowAction, nullptr, c.data));
        EXPECT_EQ(typewriter->text->get_Text(), c.shownAtOnce) << c.fullText;
        EXPECT_EQ(typewriter->get_FullText(), c.fullText);
        if (std::string(c.fullText).empty()) {
            // Five frames cover more than two reveal steps, enough to show that no leftover of the
            // earlier reveal writes into the emptied widget.
            Step(5);
            EXPECT_EQ(typewriter->text->get_Text(), "");
            EXPECT_EQ(typewriter->get_ShownCount(), 0);
        }
    }
    EXPECT_FALSE(typewriter->HandleAction("SomethingElse", nullptr, {}));
}

TEST_F(TextWidgetsTest, ATagThatNeverClosesShowsTheRestAtOnceAndEndsTheReveal) {
    TypewriterText* typewriter = MakeTypewriter("");
    Step(1);
    ASSERT_TRUE(typewriter->HandleAction(TypewriterText::ShowAction, nullptr, std::any(std::string("open"))));
    const auto texts = Texts(typewriter, [this] { Step(1); }, 10);
    // When the bracket has no closing partner there is no end of the tag to wait for, so the next
    // step after "a" shows the whole rest.
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "a<b"}));
    // All three characters of "a<b" count as shown, and the zero timer below confirms that the
    // reveal stops there.
    EXPECT_EQ(typewriter->get_ShownCount(), 3);
    EXPECT_EQ(typewriter->get_StepTimer(), 0.0f);
}

TEST_F(TextWidgetsTest, TheCloseActionFromInsideRemovesTheTextPanelOthersTravelOn) {
    engine::GameObject* object = Child("Panel", screen);
    auto* panel = object->AddComponent<game::ClosableTextPanel>();
    engine::GameObject* button = Child("Button", panel);
    // The text widget is not hooked up yet, so this call has to be harmless.
    panel->SetText("ignored without a widget");
    panel->text = object->AddComponent<game::VromiText>();
    panel->SetText("hello");
    EXPECT_EQ(panel->text->get_Text(), "hello");

    EXPECT_TRUE(game::VromiActionDispatch::SendAction("Other", button, {}));
    // The panel does not answer to this action, so it passes from the button through the panel to
    // the screen.
    EXPECT_EQ(screen->seen, (std::vector<std::string>{"Other"}));
    // The reference follows the object's life: it still holds after the close action and reads as
    // null once the frame has really destroyed it.
    engine::Ref<engine::GameObject> held(object);
    EXPECT_TRUE(game::VromiActionDispatch::SendAction(game::ClosableTextPanel::CloseAction, button, {}));
    // Still the one earlier entry, so the panel kept the close action to itself.
    EXPECT_EQ(screen->seen.size(), 1u);
    // The panel is hidden and taken out of its parent at once, while the object itself lasts until
    // the next step; that is why it can still be read here.
    EXPECT_FALSE(object->get_activeSelf());
    EXPECT_EQ(object->get_transform()->get_parent(), nullptr);
    Step(1);
    EXPECT_EQ(held.get(), nullptr);
}

class PromptButtonPanelTest : public TextWidgetsTest {
protected:
    void SetUp() override {
        TextWidgetsTest::SetUp();
        engine::GameObject* object = Child("Prompt", screen);
        panel = object->AddComponent<PromptButtonPanel>();
        // Goes through the panel's four object fields by address and gives each a child of its
        // own, so that their active states can be told apart.
        for (auto* slot : {&panel->defaultLayoutA, &panel->alternateLayout, &panel->defaultLayoutB, &panel->moreObject})
            *slot = Child("Part", panel);
        panel->source = Child("Source", panel)->AddComponent<game::MenuPromptSource>();
    }
    // The key travels as a shared record inside the std::any. A bare string holding the same key
    // is not taken as a prompt, as the layout cases show.
    void Give(const std::string& key) {
        panel->source->SetItem(std::any(std::make_shared<MenuPromptRecord>(MenuPromptRecord{key})));
    }
    // The order is first default layout, alternate layout, second default layout; the expected
    // lists in the test depend on it.
    [[nodiscard]] std::vector<bool> Layouts() const {
        return {panel->defaultLayoutA->get_activeSelf(), panel->alternateLayout->get_activeSelf(),
                panel->defaultLayoutB->get_activeSelf()};
    }
    PromptButtonPanel* panel = nullptr;
};

TEST_F(PromptButtonPanelTest, TheLayoutFollowsThePromptKey) {
    // The two default parts switch together and opposite to the alternate one, so the lists are
    // exact inverses.
    const std::vector<bool> ordinary{true, false, true};
    const std::vector<bool> alternate{false, true, false};
    Give(PromptButtonPanel::AlternateKey);
    Step(1);
    EXPECT_EQ(Layouts(), alternate);
    EXPECT_FALSE(panel->moreObject->get_activeSelf());
    struct Case {
        std::any data;
        std::vector<bool> layouts;
    };
    // The source holds the alternate key throughout, so the ordinary results show that the data
    // sent with the refresh decides. A string with the alternate key and empty data are not
    // records, and both give the ordinary layout.
    const std::vector<Case> cases{
        {std::any(std::make_shared<MenuPromptRecord>(MenuPromptRecord{PromptButtonPanel::AcceptKey})), ordinary},
        {std::any(std::make_shared<MenuPromptRecord>(MenuPromptRecord{PromptButtonPanel::AlternateKey})), alternate},
        {std::any(std::string(PromptButtonPanel::AlternateKey)), ordinary},
        {std::any(), ordinary},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(panel->HandleAction(PromptButtonPanel::RefreshAction, nullptr, c.data));
        EXPECT_EQ(Layouts(), c.layouts);
    }
    // One of the default parts is missing now; the refresh has to pass over it and still show the
    // other.
    panel->defaultLayoutB = nullptr;
    panel->Refresh(nullptr);
    EXPECT_TRUE(panel->defaultLayoutA->get_activeSelf());
}

TEST_F(PromptButtonPanelTest, TheButtonsGoToTheOfferByThePromptKey) {
    const char* take = game::PostMissionOfferRules::kTakeOfferAction;
    // A key that is neither the accept nor the alternate one: accepting just closes the dialog,
    // and "more" is handled without showing anything.
    Give("some.prompt");
    Step(1);
    EXPECT_TRUE(panel->HandleAction(PromptButtonPanel::AcceptAction, nullptr, {}));
    EXPECT_EQ(screen->seen, (std::vector<std::string>{PromptButtonPanel::CloseDialogAction}));
    EXPECT_TRUE(panel->HandleAction(PromptButtonPanel::MoreAction, nullptr, {}));
    EXPECT_FALSE(panel->moreObject->get_activeSelf());

    screen->seen.clear();
    // The source changes after the panel has started, and no refresh is sent, so the buttons must
    // read the key at the time of the press.
    Give(PromptButtonPanel::AcceptKey);
    EXPECT_TRUE(panel->HandleAction(PromptButtonPanel::AcceptAction, nullptr, {}));
    // The offer is taken before the dialog is told to close, and the list comparison fixes that
    // order.
    EXPECT_EQ(screen->seen, (std::vector<std::string>{take, PromptButtonPanel::CloseDialogAction}));

    Give(PromptButtonPanel::AlternateKey);
    EXPECT_TRUE(panel->HandleAction(PromptButtonPanel::MoreAction, nullptr, {}));
    EXPECT_TRUE(panel->moreObject->get_activeSelf());

    // Ending a mission puts the offer back to not shown, so the true value after the decline can
    // only come from that button.
    game::PostMissionOfferRules::OnMissionEnded();
    ASSERT_FALSE(game::PostMissionOfferRules::get_Shown());
    screen->seen.clear();
    EXPECT_TRUE(panel->HandleAction(PromptButtonPanel::DeclineAction, nullptr, {}));
    EXPECT_TRUE(game::PostMissionOfferRules::get_Shown());
    // Declining records the offer as shown but sends nothing upwards, not even the close action.
    EXPECT_TRUE(screen->seen.empty());
    EXPECT_FALSE(panel->HandleAction("Other", nullptr, {}));

    // Without a source there is no prompt record: accept only closes, more shows nothing.
    panel->source = nullptr;
    // The alternate key above left this object visible, so it is hidden again to make the last
    // check mean something.
    panel->moreObject->SetActive(false);
    screen->seen.clear();
    EXPECT_TRUE(panel->HandleAction(PromptButtonPanel::AcceptAction, nullptr, {}));
    EXPECT_TRUE(panel->HandleAction(PromptButtonPanel::MoreAction, nullptr, {}));
    EXPECT_EQ(screen->seen, (std::vector<std::string>{PromptButtonPanel::CloseDialogAction}));
    EXPECT_FALSE(panel->moreObject->get_activeSelf());
}

// The shipped post-mission offer: its prompt source carries the accept key from the prefab,
// so its take button takes the offer and closes the dialog.
class ShippedPromptTest : public TextWidgetsTest {
protected:
    void SetUp() override {
        TextWidgetsTest::SetUp();
        // The plain folder goes first: removing it restores the application's defaults.
        world.reset();
        dataFolder.reset();
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        world = std::make_unique<engine::Engine>();
        // The first spy went away with the old world, which left the inherited pointer dangling.
        // It has to be made again in the new one.
        screen = engine::GameObject::Create("Screen")->AddComponent<ScreenSpy>();
    }
};

TEST_F(ShippedPromptTest, ThePostMissionOffersTakeButtonTakesTheOffer) {
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/PostMissionOffer");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* offer = engine::Object::Instantiate(prefab);
    // Hanging the offer under the spy gives the actions it sends upwards a receiver, as in the
    // hand-built tests.
    offer->get_transform()->SetParent(screen->get_transform(), false);
    Step(1);
    auto* panel = offer->GetComponent<PromptButtonPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->source.get(), nullptr);
    // The key is read through the panel's own source and was not set by this test, so it must come
    // from the prefab.
    const std::shared_ptr<MenuPromptRecord>& record = panel->source->get_Data().get_Record();
    ASSERT_NE(record, nullptr) << "the prefab gives the prompt its key";
    EXPECT_EQ(record->key, PromptButtonPanel::AcceptKey);
    EXPECT_TRUE(panel->HandleAction(PromptButtonPanel::AcceptAction, nullptr, {}));
    EXPECT_EQ(screen->seen, (std::vector<std::string>{game::PostMissionOfferRules::kTakeOfferAction,
                                                      PromptButtonPanel::CloseDialogAction}));
}

}  // namespace
