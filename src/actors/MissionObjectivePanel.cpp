/*
 * Builds the mission goal overlay and keeps its figures current. Create picks a prefab by kill
 * type, clones it and calls Fill, which compares the session's kills with the targets in the scene
 * and settles on an icon row or a single icon with a kill counter. That choice is kept as the
 * active state of counterStrip's object, which RefreshCounters and OnTargetEvent read later. While
 * the panel is enabled, a listener passes actor state changes to OnTargetEvent, which may show the
 * warning.
 */
#include "actors/MissionObjectivePanel.h"

#include <algorithm>

#include "actors/AnimalActor.h"
#include "actors/HitZoneNames.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "core/CompositeFormat.h"
#include "core/TransformUtils.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/TargetIconRow.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

// The bool exists for its initialiser: setting it runs the lambda, which registers the type and
// its fields during static initialisation.
const bool MissionObjectivePanel::registered = [] {
    engine::TypeRegistry::Register<MissionObjectivePanel, engine::MonoBehaviour>("MissionObjectivePanel")
        .Field("iconStrip", &MissionObjectivePanel::iconStrip)
        .Field("spawnMarksText", &MissionObjectivePanel::spawnMarksText)
        .Field("killTypeText", &MissionObjectivePanel::killTypeText)
        .Field("killTypeTitleText", &MissionObjectivePanel::killTypeTitleText)
        .Field("requiredCountText", &MissionObjectivePanel::requiredCountText)
        .Field("revealRoot", &MissionObjectivePanel::revealRoot)
        .Field("countedModeObject", &MissionObjectivePanel::countedModeObject)
        .Field("counterText", &MissionObjectivePanel::counterText)
        .Field("counterStrip", &MissionObjectivePanel::counterStrip)
        .Field("killsText", &MissionObjectivePanel::killsText);
    return true;
}();

namespace {

void SetText(VromiText* text, const std::string& value) {
    if (text != nullptr) text->set_Text(value);
}

// A null parent leaves the clone where Instantiate put it. The result is null when the prefab has
// no MissionObjectivePanel on its root object.
MissionObjectivePanel* CloneUnder(const engine::GameObject* prefab, engine::GameObject* parent, bool resetLocal) {
    if (prefab == nullptr) return nullptr;
    auto* clone = engine::Object::Instantiate(prefab);
    if (clone == nullptr) return nullptr;
    if (parent != nullptr) TransformUtils::SetParent(parent->get_transform(), clone->get_transform(), resetLocal);
    return clone->GetComponent<MissionObjectivePanel>();
}

}  // namespace

DebugOptionBool& MissionObjectivePanel::get_CounterOption() {
    // Built on the first call and shared by all panels.
    static DebugOptionBool option(CounterOptionName, false);
    return option;
}

bool MissionObjectivePanel::IsMissionTarget(const AnimalActor* actor) {
    return actor != nullptr && actor->get_IsMissionTarget();
}

bool MissionObjectivePanel::IsDead(const AnimalActor* actor) { return actor != nullptr && actor->get_IsDead(); }

MissionObjectivePanel* MissionObjectivePanel::Create(const MissionDefinition* mission, const engine::GameObject* prefab,
                                                     const engine::GameObject* killType100Prefab,
                                                     engine::GameObject* parent,
                                                     engine::GameObject* killType100Parent, bool reveal) {
    if (mission == nullptr) return nullptr;
    MissionObjectivePanel* panel = nullptr;
    if (mission->get_KillType() != MissionDefinition::kAnyKillType) {
        // Checked before either parent is switched, so a missing prefab leaves the screen as it
        // was.
        if (prefab == nullptr) return nullptr;
        panel = CloneUnder(prefab, parent, true);
        // A screen that shows one mission after another shows each panel's own parent again.
        if (parent != nullptr) parent->SetActive(true);
        // Both kinds may be given the same parent; hiding it then would hide the new panel too.
        if (killType100Parent != nullptr && killType100Parent != parent) killType100Parent->SetActive(false);
    } else {
        if (killType100Prefab == nullptr) return nullptr;
        // The any-kill panel keeps the world placement of its prefab under its parent.
        panel = CloneUnder(killType100Prefab, killType100Parent, false);
        if (killType100Parent != nullptr) killType100Parent->SetActive(true);
        if (parent != nullptr && parent != killType100Parent) parent->SetActive(false);
    }
    if (panel != nullptr) panel->Fill(mission, reveal);
    return panel;
}

MissionObjectivePanel* MissionObjectivePanel::Create(const MissionDefinition* mission, const engine::GameObject* prefab,
                                                     const engine::GameObject* killType100Prefab,
                                                     engine::Transform* parent, engine::Transform* killType100Parent,
                                                     bool reveal) {
    return Create(mission, prefab, killType100Prefab, parent != nullptr ? parent->get_gameObject() : nullptr,
                  killType100Parent != nullptr ? killType100Parent->get_gameObject() : nullptr, reveal);
}

// Collects the reveal effects and animations, inactive children included, and stops them from
// starting by themselves. They then wait for a Fill with reveal set, which plays these lists and
// shows the root hidden here.
void MissionObjectivePanel::Awake() {
    for (VromiTransitionTweener* effect : get_gameObject()->GetComponentsInChildren<VromiTransitionTweener>(true)) {
        effect->playOnStart = false;
        revealEffects.emplace_back(effect);
    }
    for (engine::Animation* animation : get_gameObject()->GetComponentsInChildren<engine::Animation>(true)) {
        animation->set_playAutomatically(false);
        revealAnimations.emplace_back(animation);
    }
    if (engine::GameObject* root = revealRoot.get()) root->SetActive(false);
}

void MissionObjectivePanel::OnEnable() {
    listener = std::make_shared<GameEventListener>();
    // The lambda holds a plain pointer to this panel, so the listener must be unregistered before
    // the panel goes away; OnDisable does that.
    listener->actorStateChanged = [this](AnimalActor* actor) { OnTargetEvent(actor); };
    EventScheduler::Register(listener);
}

void MissionObjectivePanel::OnDisable() {
    if (listener) EventScheduler::Unregister(listener);
    listener.reset();
}

std::int32_t MissionObjectivePanel::RequiredCount() const {
    return mission.get() != nullptr ? mission->GetRequiredTargetCount() : 0;
}

// Sets every part of the panel from the definition and the session's present state. The order
// matters at two points: the counter choice must precede the icons, and the counter's object must
// be switched before RefreshCounters, which tests whether it is active.
void MissionObjectivePanel::Fill(const MissionDefinition* definition, bool reveal) {
    // Stored before the null check, so filling with null clears the mission and turns
    // RefreshCounters and OnTargetEvent into no-ops. The cast is there because the Ref holds a
    // non-const type.
    mission = const_cast<MissionDefinition*>(definition);
    if (definition == nullptr) return;
    const GameDatabase* database = GameDatabase::get_Exists() ? &GameDatabase::get_Instance() : nullptr;
    const MissionSession* session = AppRoot::FindMissionSession();

    // 1. the icon of a target
    const AnimalDefinition* animal = database != nullptr && !definition->get_TargetId().empty()
                                         ? database->GetAnimal(definition->get_TargetId())
                                         : nullptr;
    // An unknown animal, an empty target id or an absent database falls back to the shared target
    // icon.
    AssetReference* iconAsset = animal != nullptr ? animal->GetAssetReference(definition->get_RequiredSpawnIndex())
                                                  : AnimalDefinition::GetSharedTargetAssetReference();

    // 2-3. the targets in the scene and the kills made of targets no longer in it
    std::vector<AnimalActor*> targets;
    // Until the mission is set up the list stays empty, which sends step 5 to the session's
    // remaining targets instead.
    if (session != nullptr && session->get_IsMissionSetUp())
        for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances())
            if (IsMissionTarget(ref.get())) targets.push_back(ref.get());
    const auto dead = static_cast<std::int32_t>(std::count_if(targets.begin(), targets.end(), IsDead));
    const std::int32_t killed = session != nullptr ? session->get_TargetsKilled() : 0;
    // Kills whose bodies have left the scene. With 4 targets in the scene, 1 of them dead, and 3
    // kills in the session, extra is 2 and total is 6. The max keeps it at 0 when the scene holds
    // more dead targets than the session has counted.
    const std::int32_t extra = std::max(0, killed - dead);
    const std::int32_t total = static_cast<std::int32_t>(targets.size()) + extra;
    const std::int32_t required = definition->GetRequiredTargetCount();

    // 4. icons or a counter
    const bool counted = definition->get_IsCountedMode();
    TargetIconRow* strip = iconStrip.get();
    bool useCounter = false;
    // The counter takes over when icons could not match the goal: a total of 6 against a required
    // 5, or more targets than the row can hold. Counted mode skips the test and uses neither,
    // since step 5 leaves it out as well.
    if (!counted)
        useCounter = definition->HasKind2Objective() || total > required ||
                     (strip != nullptr && total > strip->get_IconCapacity()) || get_CounterOption().get_BoolValue();

    // 5. one icon per target: the kills, the live targets, then those not yet met
    if (strip != nullptr && !counted && !useCounter && session != nullptr) {
        strip->AddKilledIcons(&session->get_KilledTargets());
        if (!targets.empty()) {
            std::vector<AnimalActor*> alive;
            std::copy_if(targets.begin(), targets.end(), std::back_inserter(alive),
                         [](const AnimalActor* actor) { return !IsDead(actor); });
            strip->AddActorIcons(&alive);
            const auto recorded = static_cast<std::int32_t>(session->get_KilledTargets().size());
            // Placeholders fill the row up to the goal: 5 required, 2 alive and 1 recorded kill
            // leave 2. Here total is at most required, so the live targets and the session's kills
            // together fit the goal.
            strip->AddPlaceholderIcons(iconAsset, required - static_cast<std::int32_t>(alive.size()) - recorded,
                                       false);
        } else {
            strip->AddRemainingIcons(&session->get_RemainingTargets());
        }
    }

    // 6. the counter's single icon
    if (TargetIconRow* counter = counterStrip.get()) {
        // This active state is also the panel's record of the choice; a change here affects the
        // kills text and the warning.
        counter->get_gameObject()->SetActive(useCounter);
        if (useCounter) counter->ShowSingleIcon(iconAsset);
    }

    // 7. the required count, scaled down on low-end devices in the kinds that scale it
    {
        const FormatArg args[] = {MissionSession::ShownGoal(*definition)};
        SetText(requiredCountText.get(), CompositeFormat::Format(RequiredCountFormat, args));
    }

    // 8. the spawn marks
    const std::int32_t spawnIndex = definition->get_RequiredSpawnIndex();
    if (VromiText* marks = spawnMarksText.get()) {
        // An index of 3 gives three marks; at 0 or below the object is hidden and its text is
        // empty.
        marks->get_gameObject()->SetActive(spawnIndex > 0);
        std::string text;
        for (std::int32_t i = 0; i < spawnIndex; ++i) text += SpawnMark;
        marks->set_Text(text);
    }

    // 9. the kill type
    // A kill type outside the zones (any kill) is named by its number.
    std::string zoneName = HitZoneNames::NameOf(definition->get_KillType());
    if (zoneName.empty()) zoneName = std::to_string(definition->get_KillType());
    SetText(killTypeText.get(), UiHelpers::Localize(zoneName + KillTypeTextSuffix));
    // The title uses the bare zone name as its key and the other text the same name with the
    // suffix, so both keys are needed for each kill type.
    SetText(killTypeTitleText.get(), UiHelpers::Localize(zoneName));

    // 10. the reveal
    if (reveal) {
        for (const engine::Ref<VromiTransitionTweener>& effect : revealEffects)
            if (effect.get() != nullptr) effect->PlayForward();
        // Plays the first state by name; an animation without one is skipped.
        for (const engine::Ref<engine::Animation>& animation : revealAnimations)
            if (engine::AnimationState* first = animation.get() != nullptr ? animation->GetStateAt(0) : nullptr)
                animation->Play(first->get_name());
        // With reveal false nothing in this step runs, and the root stays hidden as Awake left it.
        if (engine::GameObject* root = revealRoot.get()) root->SetActive(true);
    }

    // 11-12.
    if (engine::GameObject* object = countedModeObject.get()) object->SetActive(counted);
    RefreshCounters();
}

// Rewrites the two number texts alone, without touching icons, so it can be called again whenever
// the numbers change. Without a filled mission it does nothing, and without a session it shows
// zero progress.
void MissionObjectivePanel::RefreshCounters() {
    const MissionDefinition* definition = mission.get();
    if (definition == nullptr) return;
    const MissionSession* session = AppRoot::FindMissionSession();
    if (definition->get_IsCountedMode() && counterText.get() != nullptr) {
        const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
        counterText->set_Text(std::to_string(progress != nullptr ? progress->get_Counter() : 0));
    }
    const TargetIconRow* counter = counterStrip.get();
    // Tests the object's own active flag, so a hidden parent does not stop the update.
    if (killsText.get() != nullptr && counter != nullptr && counter->get_gameObject()->get_activeSelf()) {
        const std::int32_t required = RequiredCount();
        const std::int32_t killed = session != nullptr ? session->get_TargetsKilled() : 0;
        // The kills shown are capped at the goal: 6 kills of 5 read as 5/5.
        const FormatArg args[] = {std::min(killed, required), required};
        killsText->set_Text(CompositeFormat::Format(KillsFormat, args));
    }
}

void MissionObjectivePanel::OnTargetEvent(AnimalActor* actor) {
    const MissionDefinition* definition = mission.get();
    TargetIconRow* counter = counterStrip.get();
    // Warnings belong to the counter display, so a panel showing icons returns here. A kind 2
    // objective always uses the counter outside counted mode, yet it is left out of the warning.
    if (!IsMissionTarget(actor) || definition == nullptr || counter == nullptr ||
        !counter->get_gameObject()->get_activeSelf() || definition->HasKind2Objective())
        return;
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr) return;
    // With 5 required and 2 killed, 3 more are needed: 3 live targets are still enough, 2 bring up
    // the warning. Each later target event during the shortage calls ShowWarning again.
    const std::int32_t remaining = RequiredCount() - session->get_TargetsKilled();
    if (session->CountLiveMissionTargets() < remaining) counter->ShowWarning();
}

}  // namespace game
