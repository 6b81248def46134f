/*
 * Checks the UI frame's refill meter, buttons, action forwarding and currency anchors over a plain
 * player profile, without a game root. The fixture makes its profile the global instance, and
 * MakeFrame wires a frame that reads it. Spending from the profile's meter shows on the next step:
 * the frame turns the new value into whole segments, lights those that were lost, and slides a
 * popup if one is showing. The static button calls work through whichever frame exists, so a frame
 * must have been made for them to have an effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "profile/PlayerProfile.h"
#include "screens/FrameActionReceiver.h"
#include "screens/OfferButton.h"
#include "screens/UiFrame.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeterSegment.h"
#include "vromi/VromiText.h"

namespace {

using game::UiFrame;

// Records the frame's forwarded actions.
class ActionEcho : public game::FrameActionReceiver {
public:
    // Answers true, yet the forwarding test still expects false from the frame: a receiver's
    // answer does not stop an action.
    bool OnFrameAction(const std::string& action, engine::GameObject*, const std::any&) override {
        heard.push_back(action);
        return true;
    }
    std::vector<std::string> heard;
};

// Notes in a shared list the name of its object as it is switched off.
class DisableNote : public engine::MonoBehaviour {
public:
    void OnDisable() override {
        if (notes != nullptr) notes->push_back(get_gameObject()->get_name());
    }
    // Borrowed, and null while nobody listens. A test that points it at a local list must clear it
    // before the list goes out of scope, because the object may be switched off later, during
    // teardown.
    std::vector<std::string>* notes = nullptr;
};

// A frame with a five-segment refill meter over a profile whose meter holds 25.
class UiFrameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        profile = std::make_unique<game::PlayerProfile>();
        game::PlayerProfile::SetInstance(profile.get());
        profile->get_RefillMeter().set_Maximum(25);
        // The meter ends up full, 25 of 25. Over five segments, one segment is worth 5 points.
        profile->get_RefillMeter().Add(25, false);
        Step();
    }
    void TearDown() override {
        // The engine objects go first, while the profile is still alive and installed. Freeing the
        // profile before them would leave frames that are being destroyed with a dangling
        // instance.
        EngineFixture::TearDown();
        game::PlayerProfile::SetInstance(nullptr);
        profile.reset();
    }

    // Builds two separate sets of five: the meter's own segments, and the highlight segments that
    // mark what was spent. The latter begin switched off and are also kept in `segments`, which
    // grows with each call. Without a popup, refillSpentPopup stays null.
    UiFrame* MakeFrame(bool withPopup) {
        engine::GameObject* object = engine::GameObject::Create("Frame");
        object->SetActive(false);
        auto* frame = object->AddComponent<UiFrame>();
        auto* meter = engine::GameObject::Create("Meter")->AddComponent<game::VromiMeterSegment>();
        for (int i = 0; i < 5; ++i)
            meter->segments.emplace_back(engine::GameObject::Create("MeterSegment")->AddComponent<game::VromiWidget>());
        frame->refillMeter = meter;
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* segment = engine::GameObject::Create("Segment");
            segment->get_transform()->SetParent(object->get_transform());
            segment->SetActive(false);
            frame->refillHighlightSegments.emplace_back(segment->get_transform());
            segments.push_back(segment);
        }
        frame->refillSpentText = engine::GameObject::Create("Spent")->AddComponent<game::VromiText>();
        if (withPopup) {
            engine::GameObject* popup = engine::GameObject::Create("SpentPopup");
            popup->get_transform()->SetParent(object->get_transform());
            frame->refillSpentPopup = popup->get_transform();
        }
        object->SetActive(true);
        Step();
        return frame;
    }

    // Gives the indices of the lit highlights in ascending order. Index i covers the meter from i
    // to i + 1, so a fall from 5 to 3 gives {3, 4}.
    [[nodiscard]] std::vector<int> LitSegments() const {
        std::vector<int> lit;
        for (std::size_t i = 0; i < segments.size(); ++i)
            if (segments[i]->get_activeSelf()) lit.push_back(static_cast<int>(i));
        return lit;
    }

    // Changes the profile only; the frame notices the lower value on its next step.
    void Spend(int amount) { profile->get_RefillMeter().Add(-amount, false); }

    std::unique_ptr<game::PlayerProfile> profile;
    std::vector<engine::GameObject*> segments;
};

TEST_F(UiFrameTest, ADropLightsTheSpentSegmentsAndClearsAfterASecond) {
    UiFrame* frame = MakeFrame(true);
    EXPECT_TRUE(frame->get_IsStarted());
    EXPECT_FLOAT_EQ(frame->refillMeter->get_Value(), 5.0f);
    EXPECT_TRUE(LitSegments().empty());

    // The slide needs its popup shown.
    frame->refillSpentPopup->get_gameObject()->SetActive(true);
    Spend(8);  // 25 -> 17: 5 x 0.68 lights 3 whole segments
    Step();
    EXPECT_FLOAT_EQ(frame->refillMeter->get_Value(), 3.0f);
    EXPECT_EQ(LitSegments(), (std::vector<int>{3, 4}));
    // The text counts lost segments, 5 - 3 = 2, and not the 8 points that were spent.
    EXPECT_EQ(frame->refillSpentText->get_Text(), "-2");
    EXPECT_FLOAT_EQ(frame->get_PreDropMeterValue(), 5.0f);
    EXPECT_TRUE(frame->get_IsRefillDropAnimating());

    StepSeconds(1.1f);
    EXPECT_FALSE(frame->get_IsRefillDropAnimating());  // the slide completed
    EXPECT_TRUE(LitSegments().empty());
    // -1 means that no drop is being shown; while segments are lit, the value is where the meter
    // stood before the first drop.
    EXPECT_FLOAT_EQ(frame->get_PreDropMeterValue(), -1.0f);

    profile->get_RefillMeter().Add(8, false);  // a rise lights nothing
    Step();
    EXPECT_FLOAT_EQ(frame->refillMeter->get_Value(), 5.0f);
    EXPECT_TRUE(LitSegments().empty());
    EXPECT_FALSE(frame->get_IsRefillDropAnimating());
}

// A second drop within the highlight second widens the lit range from the
// first drop's old value and restarts the second.
TEST_F(UiFrameTest, TwoDropsWithinASecondLightTheWholeRangeUntilASecondAfterTheLast) {
    UiFrame* frame = MakeFrame(true);
    frame->refillSpentPopup->get_gameObject()->SetActive(true);
    Spend(5);  // 25 -> 20: 5 -> 4 segments
    Step();
    EXPECT_EQ(LitSegments(), (std::vector<int>{4}));
    StepSeconds(0.6f);
    Spend(5);  // 20 -> 15: 4 -> 3 segments
    Step();
    EXPECT_EQ(LitSegments(), (std::vector<int>{3, 4}));
    EXPECT_FLOAT_EQ(frame->get_PreDropMeterValue(), 5.0f) << "the first drop's old value stays";
    StepSeconds(0.7f);  // 1.3 s after the first drop, 0.7 s after the second
    EXPECT_EQ(LitSegments(), (std::vector<int>{3, 4}));
    // Now 1.2 s after the second drop, so the restarted second has run out.
    StepSeconds(0.5f);
    EXPECT_TRUE(LitSegments().empty());
    EXPECT_FLOAT_EQ(frame->get_PreDropMeterValue(), -1.0f);
}

TEST_F(UiFrameTest, ADropWithoutASlideThatCompletesDoesNotStayAnimating) {
    // Three ways in which a slide never completes: there is no popup, the popup is left as
    // MakeFrame returns it, or it is destroyed during the slide. The animating flag must be down
    // in each case, otherwise it would stay up for good.
    const struct {
        const char* name;
        bool withPopup;
        bool stopSlide;
    } cases[] = {
        {"no popup", false, false},
        {"popup hidden", true, false},
        {"slide stopped", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointers from the previous case belong to destroyed objects, and leaving them in
        // would also shift the indices of the new highlights.
        segments.clear();
        UiFrame* frame = MakeFrame(c.withPopup);
        if (c.stopSlide) frame->refillSpentPopup->get_gameObject()->SetActive(true);
        Spend(5);
        Step();
        // The highlights depend on the drop alone and light up with or without a popup.
        EXPECT_EQ(LitSegments(), (std::vector<int>{4}));
        if (c.stopSlide) {
            EXPECT_TRUE(frame->get_IsRefillDropAnimating());
            engine::Object::DestroyImmediate(frame->refillSpentPopup->get_gameObject());
        }
        Step();
        EXPECT_FALSE(frame->get_IsRefillDropAnimating());
        // Fills the meter back to 25, so the next case falls from 5 to 4 segments again. Its frame
        // is then destroyed at once, before the next one is made.
        profile->get_RefillMeter().Add(5, false);
        engine::Object::DestroyImmediate(frame->get_gameObject());
        Step();
    }
}

TEST_F(UiFrameTest, FrameButtonsSwitchTheirFlagsAndNothingHappensWithoutAFrame) {
    game::UiFrame::SetFirstButtonEnabled(true);  // no frame: nothing
    EXPECT_FALSE(UiFrame::IsFirstButtonActive());
    UiFrame* frame = MakeFrame(false);
    frame->firstButton = engine::GameObject::Create("First")->AddComponent<game::VromiButton>();
    frame->extraButton = engine::GameObject::Create("Extra")->AddComponent<game::VromiButton>();
    EXPECT_FALSE(UiFrame::IsSecondButtonActive());  // no second button
    UiFrame::SetFirstButtonEnabled(false);
    EXPECT_FALSE(UiFrame::IsFirstButtonActive());
    EXPECT_TRUE(frame->firstButton->get_Disabled());
    UiFrame::SetFirstButtonEnabled(true);
    EXPECT_TRUE(UiFrame::IsFirstButtonActive());
    EXPECT_FALSE(frame->firstButton->get_Disabled());
    frame->SetButtonsDisabled(true);
    EXPECT_TRUE(frame->firstButton->get_Disabled());
    EXPECT_TRUE(frame->extraButton->get_Disabled());
    // Hiding works on the button's game object, which is separate from the Disabled flag checked
    // above.
    UiFrame::SetPanelVisible(false);
    EXPECT_FALSE(frame->firstButton->get_gameObject()->get_activeSelf());
}

TEST_F(UiFrameTest, HidingThePanelSwitchesTheFrameButtonOffBeforeTheOfferButton) {
    UiFrame* frame = MakeFrame(false);
    frame->firstButton = engine::GameObject::Create("First")->AddComponent<game::VromiButton>();
    engine::GameObject* offerObject = engine::GameObject::Create("SpecialOffer");
    offerObject->SetActive(false);
    auto* offer = offerObject->AddComponent<game::SpecialOfferButton>();
    engine::GameObject* offerButton = engine::GameObject::Create("OfferButton");
    offer->buttonObject = offerButton;
    offerObject->SetActive(true);
    std::vector<std::string> notes;
    // Both objects write into one list as they are switched off, so the order of the names is the
    // order of switching.
    for (engine::GameObject* object : {frame->firstButton->get_gameObject(), offerButton})
        object->AddComponent<DisableNote>()->notes = &notes;
    UiFrame::SetPanelVisible(false);
    EXPECT_EQ(notes, (std::vector<std::string>{"First", "OfferButton"}));
    // `notes` is local, while the first button lives on until teardown; clearing the pointers
    // keeps a later OnDisable from writing into a dead list.
    for (engine::GameObject* object : {frame->firstButton->get_gameObject(), offerButton})
        object->GetComponent<DisableNote>()->notes = nullptr;
    engine::Object::DestroyImmediate(offerObject);
    engine::Object::DestroyImmediate(offerButton);
}

TEST_F(UiFrameTest, ActionsReachTheActiveReceiversAndTravelOn) {
    UiFrame* frame = MakeFrame(false);
    engine::GameObject* child = engine::GameObject::Create("Receivers");
    child->get_transform()->SetParent(frame->get_transform());
    auto* active = child->AddComponent<ActionEcho>();
    engine::GameObject* hiddenObject = engine::GameObject::Create("Hidden");
    hiddenObject->get_transform()->SetParent(child->get_transform());
    auto* hidden = hiddenObject->AddComponent<ActionEcho>();
    hiddenObject->SetActive(false);
    // The button sits below the frame but is no receiver itself: its action climbs to the frame,
    // which hands it down to the receivers. The false result lets the action travel further up.
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->get_transform()->SetParent(child->get_transform());

    EXPECT_FALSE(game::VromiActionDispatch::SendAction(UiFrame::ClearFramePanelsAction, button, {}));
    EXPECT_FALSE(frame->HandleAction("Anything", nullptr, {}));
    EXPECT_EQ(active->heard, (std::vector<std::string>{UiFrame::ClearFramePanelsAction, "Anything"}));
    EXPECT_TRUE(hidden->heard.empty());
}

TEST_F(UiFrameTest, CurrencyAnchorsAreFoundByIdAndTheEmptyIdIsPlacedFirst) {
    UiFrame* frame = MakeFrame(false);
    engine::GameObject* gold = engine::GameObject::Create("Gold");
    engine::GameObject* fallback = engine::GameObject::Create("Fallback");
    // "gold" appears twice with different objects, and the lookup returns the first match. Ids are
    // compared with case, so "Gold" finds nothing.
    frame->currencyAnchors = {{"gold", gold, nullptr}, {"", fallback, nullptr}, {"gold", fallback, nullptr}};
    ASSERT_NE(frame->GetCurrencyAnchor("gold"), nullptr);
    EXPECT_EQ(frame->GetCurrencyAnchor("gold")->anchor.get(), gold);
    EXPECT_EQ(frame->GetCurrencyAnchor("Gold"), nullptr);
    EXPECT_EQ(frame->GetCurrencyAnchor("gems"), nullptr);
    EXPECT_EQ(gold->get_transform()->get_localPosition(), engine::Vector3(0, 0, 0));
    ASSERT_NE(frame->GetCurrencyAnchor(""), nullptr);
    // Looking up the empty id moves its anchor to this position, whereas the lookup for "gold"
    // left its anchor at zero.
    EXPECT_EQ(fallback->get_transform()->get_localPosition(), engine::Vector3(0, -460, -1000));
}

}  // namespace
