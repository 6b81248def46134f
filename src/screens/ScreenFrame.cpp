/*
 * Registers the frame and its helper types with the type registry and controls the frame's
 * buttons. The static functions look up the current frame on each call and do nothing, or answer
 * false, when there is none, so callers need not check first. SetButtonsDisabled is the exception:
 * it works on the frame it is called on.
 */
#include "engine/TypeRegistry.h"
#include "screens/PauseMenuScreen.h"
#include "screens/OfferButton.h"
#include "screens/UiFrame.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiMeterSegment.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"

namespace game {

// Initialising this constant runs the lambda during static initialisation, so the type registers
// itself without a call from elsewhere. The value true carries no information; the constant exists
// to give the registration a place to run.
const bool UiFrame::registered = [] {
    engine::TypeRegistry::Register<UiFrame, engine::MonoBehaviour>("UiFrame")
        .Field("extraButton", &UiFrame::extraButton)
        .Field("firstButton", &UiFrame::firstButton)
        .Field("noTrustedTimeMarker", &UiFrame::noTrustedTimeMarker)
        .Field("secondButton", &UiFrame::secondButton)
        .Field("refillMeter", &UiFrame::refillMeter)
        .Field("refillHighlightSegments", &UiFrame::refillHighlightSegments)
        .Field("refillSpentText", &UiFrame::refillSpentText)
        .Field("refillSpentPopup", &UiFrame::refillSpentPopup)
        .Field("startHiddenObject", &UiFrame::startHiddenObject)
        .Field("refillDropObject", &UiFrame::refillDropObject)
        .Field("refillDropSound", &UiFrame::refillDropSound)
        .Field("revealObject", &UiFrame::revealObject)
        .Field("currencyAnchors", &UiFrame::currencyAnchors)
        .Field("flyEffectParent", &UiFrame::flyEffectParent)
        .Field("flyEffectPrefab", &UiFrame::flyEffectPrefab)
        .Field("rewardTargets", &UiFrame::rewardTargets)
        .Field("floatingTextPrefab", &UiFrame::floatingTextPrefab)
        .Field("levelText", &UiFrame::levelText)
        .Field("experienceCounter", &UiFrame::experienceCounter)
        .Field("levelMeter", &UiFrame::levelMeter)
        .Field("allowExperienceWhileSuspended", &UiFrame::allowExperienceWhileSuspended)
        .Method(UiFrame::EndRefillDropCallback, &UiFrame::EndRefillDropAnimation);
    return true;
}();

const bool FloatingTextLabel::registered = [] {
    engine::TypeRegistry::Register<FloatingTextLabel, engine::MonoBehaviour>("FloatingTextLabel")
        .Field("text", &FloatingTextLabel::text);
    return true;
}();

// Registered without a base type, unlike UiFrame and FloatingTextLabel, which name MonoBehaviour
// as theirs; CurrencyAnchor below is done the same way.
const bool RewardTarget::registered = [] {
    engine::TypeRegistry::Register<RewardTarget>("RewardTarget")
        .Field("key", &RewardTarget::key)
        .Field("target", &RewardTarget::target)
        .Field("arrivalEffect", &RewardTarget::arrivalEffect);
    return true;
}();

const bool CurrencyAnchor::registered = [] {
    engine::TypeRegistry::Register<CurrencyAnchor>("CurrencyAnchor")
        .Field("currencyId", &CurrencyAnchor::currencyId)
        .Field("anchor", &CurrencyAnchor::anchor)
        .Field("companion", &CurrencyAnchor::companion);
    return true;
}();

namespace {

// The pointer to member lets one lookup serve both buttons. A missing frame and an unassigned
// button both come back as null, so callers have a single case to test.
VromiButton* FrameButton(engine::Ref<VromiButton> UiFrame::*button) {
    if (!UiFrame::get_Exists()) return nullptr;
    UiFrame* frame = UiFrame::get_Instance();
    return frame != nullptr ? (frame->*button).get() : nullptr;
}

// Active and Disabled are two separate settings that are written as opposites here: enabling sets
// Active true and Disabled false.
void SetButtonEnabled(VromiButton* button, bool enabled) {
    if (button == nullptr) return;
    button->set_Active(enabled);
    button->set_Disabled(!enabled);
}

}  // namespace

// The wish is recorded in panelVisible even if the frame has no first button.
void UiFrame::SetPanelVisible(bool visible) {
    if (get_Exists()) {
        UiFrame* frame = get_Instance();
        frame->panelVisible = visible;
        if (VromiButton* button = frame->firstButton.get()) {
            engine::GameObject* object = button->get_gameObject();
            // Compares the object's own flag and calls SetActive just on a change, so repeated
            // calls with the same value leave the object alone.
            if (object->get_activeSelf() != visible) object->SetActive(visible);
        }
    }
    // The offer button follows the panel, with or without a frame.
    SpecialOfferButton::SetVisible(visible);
}

void UiFrame::SetFirstButtonEnabled(bool enabled) { SetButtonEnabled(FrameButton(&UiFrame::firstButton), enabled); }

void UiFrame::SetSecondButtonEnabled(bool enabled) { SetButtonEnabled(FrameButton(&UiFrame::secondButton), enabled); }

// Reads back the Active setting that SetFirstButtonEnabled writes; false can also mean that there
// is no frame or no button.
bool UiFrame::IsFirstButtonActive() {
    const VromiButton* button = FrameButton(&UiFrame::firstButton);
    return button != nullptr && button->get_Active();
}

bool UiFrame::IsSecondButtonActive() {
    const VromiButton* button = FrameButton(&UiFrame::secondButton);
    return button != nullptr && button->get_Active();
}

// Covers the extra and the first button and leaves the second one out. It writes Disabled without
// calling set_Active, so it is not the counterpart of SetFirstButtonEnabled.
void UiFrame::SetButtonsDisabled(bool disabled) {
    if (VromiButton* button = extraButton.get()) button->set_Disabled(disabled);
    if (VromiButton* button = firstButton.get()) button->set_Disabled(disabled);
}

}  // namespace game
