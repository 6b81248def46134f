/*
 * Shows one mission in the location row and moves its colours between two looks. Setup comes
 * first: it creates the marker, picks the variant for the row position and stores the colours.
 * Play then sets a direction and a duration, and each Update passes the frame time to Step, which
 * runs down the delay, moves the position and has Apply turn it into colours. At either end the
 * transition stops and the stored callback runs once.
 */
#include "screens/flow/MissionSlot.h"

#include <algorithm>

#include "core/ResourceUtils.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"
#include "weapons/GameHelpers.h"

namespace game {

const bool MissionSlotMarkerVariant::registered = [] {
    engine::TypeRegistry::Register<MissionSlotMarkerVariant>("MissionSlotMarkerVariant")
        .Field("widget", &MissionSlotMarkerVariant::widget);
    return true;
}();

const bool MissionSlotMarker::registered = [] {
    engine::TypeRegistry::Register<MissionSlotMarker, engine::MonoBehaviour>("MissionSlotMarker")
        .Field("variants", &MissionSlotMarker::variants);
    return true;
}();

const bool MissionSlot::registered = [] {
    engine::TypeRegistry::Register<MissionSlot, engine::MonoBehaviour>("MissionSlot")
        .Field("prefabParent", &MissionSlot::prefabParent)
        .Field("label", &MissionSlot::label)
        .Field("defaultObject", &MissionSlot::defaultObject)
        .Field("justCompletedObject", &MissionSlot::justCompletedObject)
        .Field("doneAnimation", &MissionSlot::doneAnimation)
        .Field("doneHoldAnimation", &MissionSlot::doneHoldAnimation)
        .Field("doneMarker", &MissionSlot::doneMarker)
        .Field("pendingObject", &MissionSlot::pendingObject);
    return true;
}();

namespace {

const engine::Color kWhite(1, 1, 1, 1);
const engine::Color kBlack(0, 0, 0, 1);

}  // namespace

float MissionSlot::LerpFloat(float a, float b, float t) { return engine::Mathf::Lerp(a, b, t); }

void MissionSlot::Setup(int index, const MissionDefinition* mission, engine::GameObject* prefab, bool resetScale,
                        const engine::Color& lockedLabel, float startDelay, const engine::Color& done) {
    delay = startDelay;
    doneColour = done;
    // The label's own colour has to be read before Apply recolours the label, because it is the
    // start colour of the plain scheme.
    baseLabelColour = label ? label->get_Color() : kWhite;
    lockedLabelColour = lockedLabel;
    if (prefab != nullptr) {
        // A new marker: the variant of an earlier one is no longer this slot's.
        markerVariant = nullptr;
        engine::GameObject* instance = engine::Object::Instantiate(prefab);
        engine::GameObject* parent = prefabParent ? prefabParent.get() : get_gameObject();
        instance->get_transform()->SetParent(parent->get_transform(), true);
        // Set after the parenting, since the local position is relative to the new parent.
        instance->get_transform()->set_localPosition(engine::Vector3(0, 0, 0));
        if (resetScale) instance->get_transform()->set_localScale(engine::Vector3(1, 1, 1));
        marker = instance->GetComponent<MissionSlotMarker>();
        if (MissionSlotMarker* found = marker.get()) {
            for (std::size_t j = 0; j < found->variants.size(); ++j) {
                const MissionSlotMarkerVariant& variant = found->variants[j];
                const bool chosen = static_cast<int>(j) == index;
                if (VromiWidget* widget = variant.widget.get()) ResourceUtils::SetActiveSafe(widget->get_gameObject(), chosen);
                // Points into the marker's own vector, so it is valid while the marker lives and
                // its variants are not changed. An index without a variant hides them all and
                // leaves the pointer null, and Apply then skips the marker.
                if (chosen) markerVariant = &variant;
            }
        } else {
            // A prefab without the marker component has no variant to choose, so the whole
            // instance is hidden.
            instance->SetActive(false);
        }
    }
    ResourceUtils::SetActiveSafe(doneMarker.get(), false);
    if (VromiText* text = label.get()) text->set_Text(GameHelpers::GetMissionTitle(mission));
}

void MissionSlot::PlayDone(bool show, bool animate) {
    if (!show) {
        ResourceUtils::SetActiveSafe(doneMarker.get(), false);
        return;
    }
    if (animate) {
        // The animated way plays the first clip and leaves pendingObject as it is; the still way
        // below hides it.
        if (engine::Animation* animation = doneAnimation.get())
            if (engine::AnimationState* state = animation->GetStateAt(0)) (void)animation->Play(state->get_name());
        ResourceUtils::SetActiveSafe(doneMarker.get(), true);
        return;
    }
    ResourceUtils::SetActiveSafe(doneMarker.get(), true);
    ResourceUtils::SetActiveSafe(pendingObject.get(), false);
    if (engine::Animation* animation = doneHoldAnimation.get())
        if (engine::AnimationState* state = animation->GetStateAt(0)) {
            // Freezes the clip just before its end to hold the final pose: a clip of 1 second
            // stands at 0.99 with speed 0.
            state->set_time(state->get_length() - 0.01f);
            state->set_speed(0.0f);
        }
}

void MissionSlot::SetDefaultState(bool isDefault) {
    ResourceUtils::SetActiveSafe(defaultObject.get(), isDefault);
    ResourceUtils::SetActiveSafe(justCompletedObject.get(), !isDefault);
}

// The position is not reset, so a transition starts from where the last one stopped. The duration
// is for the full way from 0 to 1; from 0.5 it takes half as long.
void MissionSlot::Play(bool towardOne, float seconds) {
    // Handling 0 here also keeps Step from dividing by a zero duration.
    if (seconds == 0.0f) {
        position = towardOne ? 1.0f : 0.0f;
        Apply();
        return;
    }
    direction = towardOne ? 1.0f : -1.0f;
    duration = seconds;
}

void MissionSlot::Update() { Step(engine::Time::get_deltaTime()); }

void MissionSlot::Step(float deltaTime) {
    if (delay > 0.0f) {
        // Time left over from the delay is dropped: a delay of 0.1 ends within a frame of 0.3, but
        // the colours start to move in the next Step.
        delay = std::max(0.0f, delay - deltaTime);
        return;
    }
    if (direction == 0.0f) return;
    // With a duration of 0.5, a frame of 0.1 moves the position by 0.2. The clamp yields exactly 0
    // or 1 at the ends, which the equality tests below rely on.
    position = engine::Mathf::Clamp01(position + deltaTime * direction / duration);
    Apply();
    if ((direction < 0.0f && position == 0.0f) || (direction > 0.0f && position == 1.0f)) {
        // Cleared before the callback, so a Play called from inside it is not cancelled
        // afterwards.
        direction = 0.0f;
        if (onTransitionEnd) {
            // Moved out and reset before the call, so the callback runs once and may install a new
            // one for the next transition.
            std::function<void()> callback = std::move(onTransitionEnd);
            onTransitionEnd = nullptr;
            callback();
        }
    }
}

void MissionSlot::Apply() {
    const float t = position;
    // The variant lives in its marker: nothing to colour once the marker is gone.
    if (markerVariant != nullptr && marker.get() != nullptr)
        if (VromiWidget* widget = markerVariant->widget.get())
            widget->set_Color(useDoneScheme ? LerpColor(doneColour, kWhite, t) : LerpColor(kWhite, kBlack, t));
    if (VromiText* text = label.get())
        text->set_Color(LerpColor(useDoneScheme ? doneColour : baseLabelColour, lockedLabelColour, t));
    for (const engine::Ref<VromiWidget>& fade : fadeWidgets)
        if (VromiWidget* widget = fade.get()) {
            // The colour is read back from the widget so that only its alpha changes: opaque at
            // position 0, invisible at 1.
            engine::Color colour = widget->get_Color();
            colour.a = LerpFloat(1.0f, 0.0f, t);
            widget->set_Color(colour);
        }
}

}  // namespace game
