/*
 * Shows the actor being aimed at: a spotted or unspotted mark, the spotting progress, a name, a
 * rank and a portrait model. Refresh reads the actor and progress from the aim detector and hands
 * them to Show, which updates the widgets and ends by asking for the portrait. Portraits load
 * asynchronously, so a generation number ties each load to the request that started it, and a
 * model arriving for an outdated request is destroyed.
 */
#include "screens/AimedActorPanel.h"

#include <algorithm>

#include "actors/AnimalActor.h"
#include "content/AssetReference.h"
#include "core/ResourceUtils.h"
#include "core/TransformUtils.h"
#include "core/TutorialDirector.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "screens/ScreenScaler.h"
#include "store/UiHelpers.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "weapons/AimTargetDetector.h"

namespace game {

const bool AimedActorPanel::registered = [] {
    engine::TypeRegistry::Register<AimedActorPanel, engine::MonoBehaviour>("AimedActorPanel")
        .Field("spottedMark", &AimedActorPanel::spottedMark)
        .Field("unspottedMark", &AimedActorPanel::unspottedMark)
        .Field("tabletOffsetY", &AimedActorPanel::tabletOffsetY)
        .Field("spotMeter", &AimedActorPanel::spotMeter)
        .Field("rankText", &AimedActorPanel::rankText)
        .Field("nameText", &AimedActorPanel::nameText)
        .Field("portraitAnchor", &AimedActorPanel::portraitAnchor);
    return true;
}();

// Both marks stay hidden until Show picks one. On tablet aspects only the panel's y changes; x and
// z keep their values.
void AimedActorPanel::Start() {
    ResourceUtils::SetActiveSafe(spottedMark.get(), false);
    ResourceUtils::SetActiveSafe(unspottedMark.get(), false);
    if (ScreenAspectScaler::IsTabletAspect()) {
        engine::Vector3 local = get_transform()->get_localPosition();
        local.y = tabletOffsetY;
        get_transform()->set_localPosition(local);
    }
}

std::string AimedActorPanel::GetActorLabel(const AnimalActor* actor) {
    const AnimalDefinition* definition = actor != nullptr ? actor->get_Definition() : nullptr;
    if (actor == nullptr) return {};
    // An actor without a definition counts as kind 0. The checks below run in order of priority: a
    // mission target of kind 1 still gets the special text, while one of kind 3 gets the target
    // text. Any kind other than 0 implies a definition, so the display name can be read without a
    // further check.
    const std::int32_t kind = definition != nullptr ? definition->get_Kind() : 0;
    if (kind == 1 || kind == 4) return UiHelpers::Localize(TextKeyActorKindSpecial);
    if (actor->get_IsMissionTarget()) return UiHelpers::Localize(TextKeyActorTarget);
    if (kind == 3) return UiHelpers::Localize(TextKeyActorKind3);
    if (kind != 0) return definition->GetDisplayName();
    return UiHelpers::Localize(TextKeyActorUnknown);
}

std::string AimedActorPanel::RankLabel(std::int32_t spawnIndex) {
    std::string label = UiHelpers::Localize(TextKeyRankLabel);
    // Without a localized label the result is empty, which Show takes as a sign to leave the rank
    // text alone.
    if (label.empty()) return label;
    label += RankLabelSeparator;
    // One mark per step of the index: 2 gives label, separator, two marks and the end text, while
    // 0 or less gives no marks.
    for (std::int32_t i = 0; i < spawnIndex; ++i) label += RankMarkUnit;
    return label + RankLabelEnd;
}

void AimedActorPanel::Refresh() {
    // Each early return leaves the panel showing what it last showed; nothing is cleared.
    if (!AimTargetDetector::get_Exists() || AnimalActor::spottingSuppressed) return;
    // nothing while a tutorial director waits for its mission to be played
    if (TutorialDirector::get_Exists() && TutorialDirector::IsTutorialPending()) return;
    const AimTargetDetector* detector = AimTargetDetector::get_Instance();
    Show(detector->get_AimedActor(), detector->get_AimedProgress());
}

void AimedActorPanel::Show(AnimalActor* actor, float spotProgress) {
    const AnimalDefinition* definition = actor != nullptr ? actor->get_Definition() : nullptr;
    // an actor without a name to show counts as none
    if (definition != nullptr && definition->get_NameKey().empty()) {
        actor = nullptr;
        definition = nullptr;
    }
    const bool spotted = actor != nullptr && actor->get_IsSpotted();
    // At most one of the two marks is on, and both are off without an actor.
    ResourceUtils::SetActiveSafe(spottedMark.get(), actor != nullptr && spotted);
    ResourceUtils::SetActiveSafe(unspottedMark.get(), actor != nullptr && !spotted);
    if (VromiMeter* meter = spotMeter.get()) meter->set_Value(std::clamp(spotProgress, 0.0f, 1.0f));
    if (VromiText* name = nameText.get()) {
        // The name appears only once the actor is spotted; until then the text is blanked, so that
        // an earlier actor's name doesn't linger.
        if (definition != nullptr && spotted) {
            name->set_Text(GetActorLabel(actor));
            GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
            if (settings != nullptr)
                name->set_Color(actor->get_IsMissionTarget() ? settings->GetFirstColour() : settings->GetSecondColour());
        } else {
            name->set_Text("");
        }
    }
    if (VromiText* rank = rankText.get()) {
        // The rank shows from index 1 up; without an actor it is hidden and its old text stays.
        ResourceUtils::SetActiveSafe(rank->get_gameObject(), actor != nullptr && actor->get_SpawnIndex() > 0);
        if (actor != nullptr) {
            const std::string label = RankLabel(actor->get_SpawnIndex());
            if (!label.empty()) rank->set_Text(label);
        }
    }
    RequestPortrait(actor);
}

void AimedActorPanel::RequestPortrait(AnimalActor* actor) {
    const std::int32_t spawnIndex = actor != nullptr ? actor->get_SpawnIndex() : -1;
    // Repeated calls for the same actor must not restart the load. The spawn index is compared as
    // well, because it selects the asset reference. As both are recorded before loading, a load
    // that brings no model is not retried until one of them changes.
    if (portraitActor.get() == actor && portraitSpawnIndex == spawnIndex) return;
    portraitActor = actor;
    portraitSpawnIndex = spawnIndex;
    // a new actor: the old portrait goes and any load still running is dropped
    const std::uint64_t generation = ++portraitGeneration;
    if (engine::GameObject* old = portrait.get()) engine::Object::Destroy(old);
    portrait = nullptr;
    const AnimalDefinition* definition = actor != nullptr ? actor->get_Definition() : nullptr;
    AssetReference* reference = definition != nullptr ? definition->GetAssetReference(spawnIndex) : nullptr;
    if (portraitAnchor.get() == nullptr || reference == nullptr) return;
    ++portraitLoads;
    // The load may finish after the panel is gone, so the callback holds a reference it can test
    // rather than a bare this. With no panel left to take the model, the callback destroys it.
    engine::Ref<AimedActorPanel> self(this);
    (void)reference->LoadAsync(
        [self, generation](engine::GameObject* model, const std::any&) {
            if (AimedActorPanel* panel = self.get())
                panel->OnPortraitLoaded(model, generation);
            else if (model != nullptr)
                engine::Object::Destroy(model);
        },
        nullptr);
}

void AimedActorPanel::OnPortraitLoaded(engine::GameObject* model, std::uint64_t generation) {
    if (model == nullptr) return;
    engine::Transform* anchor = portraitAnchor.get();
    // If the load began as generation 5 and another actor has since raised the count to 6, this
    // model belongs to the earlier actor and must not be attached. A missing anchor leaves it
    // without a place, so it is destroyed as well.
    if (generation != portraitGeneration || anchor == nullptr) {
        engine::Object::Destroy(model);
        return;
    }
    if (engine::GameObject* old = portrait.get()) engine::Object::Destroy(old);
    TransformUtils::SetParent(anchor, model->get_transform(), false);
    // Kept so that the next change of actor can destroy it.
    portrait = model;
}

}  // namespace game
