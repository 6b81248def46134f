/*
 * Builds a row of icons for hunt targets and keeps their marks in step with the targets' state.
 * The row clones the icon prefab, from kill records, live actors or a plain asset, and gives each
 * clone its model asset, which loads through a callback. It then positions the clones by its icons
 * list, whose order also decides which icons count as killed. An icon bound to an actor reads that
 * actor's state on Refresh, while record and placeholder icons have no actor and change only
 * through MarkDone.
 */
#include "screens/TargetIconRow.h"

#include <algorithm>

#include "actors/AnimalActor.h"
#include "actors/TargetIconSwitch.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "content/AssetReference.h"
#include "core/TransformUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool TargetIcon::registered = [] {
    engine::TypeRegistry::Register<TargetIconLayout>("TargetIconLayout").Field("anchors", &TargetIconLayout::anchors);
    engine::TypeRegistry::Register<TargetIcon, engine::MonoBehaviour>("TargetIcon")
        .Field("iconAnchor", &TargetIcon::iconAnchor)
        .Field("doneMark", &TargetIcon::doneMark)
        .Field("deadAlpha", &TargetIcon::deadAlpha)
        .Field("unspottedMark", &TargetIcon::unspottedMark)
        .Field("spottedMark", &TargetIcon::spottedMark)
        .Field("removedMark", &TargetIcon::removedMark);
    return true;
}();

// Statics of one source file initialise in order, so TargetIconLayout is registered before this
// type, whose layouts field holds it.
const bool TargetIconRow::registered = [] {
    engine::TypeRegistry::Register<TargetIconRow, engine::MonoBehaviour>("TargetIconRow")
        .Field("iconPrefab", &TargetIconRow::iconPrefab)
        .Field("spacing", &TargetIconRow::spacing)
        .Field("layouts", &TargetIconRow::layouts)
        .Field("iconCapacity", &TargetIconRow::iconCapacity)
        .Field("warningObject", &TargetIconRow::warningObject);
    return true;
}();

namespace {

constexpr std::int32_t kCountedKillsKind = 10;

// Leaves the object alone when it is missing or already in the wanted state, so callers can pass
// unset marks and call repeatedly.
void SetActiveIfChanged(engine::GameObject* object, bool active) {
    if (object != nullptr && object->get_activeSelf() != active) object->SetActive(active);
}

}  // namespace

AnimalActor* TargetIcon::get_Actor() const { return dynamic_cast<AnimalActor*>(actor.get()); }

void TargetIcon::Bind(AnimalActor* target) {
    actor = target;
    // Stays true after the actor is gone. Refresh needs it to tell a bound icon whose target
    // vanished from a record icon that never had one.
    isBound = true;
    const AnimalDefinition* definition = target != nullptr ? target->get_Definition() : nullptr;
    SetIconAsset(definition != nullptr ? definition->GetAssetReference(target->get_SpawnIndex()) : nullptr);
}

// Starts the model load if there is both an anchor and an asset, and takes a serial number in
// either case. A second call takes a new number, which moves the icon behind its equals in
// CompareIcons.
void TargetIcon::SetIconAsset(AssetReference* asset) {
    if (iconAnchor.get() != nullptr && asset != nullptr) {
        // The callback finds the icon through this reference instead of a captured this, and does
        // nothing when the reference gives null.
        engine::Ref<engine::Object> self(this);
        (void)asset->LoadAsync(
            [self](engine::GameObject* model, const std::any&) {
                if (auto* icon = dynamic_cast<TargetIcon*>(self.get())) icon->OnIconLoaded(model);
            },
            nullptr);
    }
    serial = nextSerial++;
}

// Final for this icon: once isDone is set, Refresh returns at once and no longer changes the
// marks.
void TargetIcon::MarkDone() {
    SetActiveIfChanged(doneMark.get(), true);
    isDone = true;
}

void TargetIcon::OnIconLoaded(engine::GameObject* model) {
    if (model == nullptr || iconAnchor.get() == nullptr) return;
    TransformUtils::SetParent(iconAnchor, engine::Ref<engine::GameObject>(model), false);
    // The lists are rebuilt from everything under the anchor, inactive children included, so
    // hidden parts of the model get the tint too.
    tintWidgets.clear();
    for (VromiWidget* widget : iconAnchor->get_gameObject()->GetComponentsInChildren<VromiWidget>(true))
        tintWidgets.emplace_back(widget);
    iconSwitch = iconAnchor->get_gameObject()->GetComponentInChildren<TargetIconSwitch>(true);
    // The model arrives after the actor's state was last applied, so the state is applied again to
    // the new widgets. A done icon skips this and keeps the model's own colours.
    Refresh();
}

// Events report any actor, so others are filtered out. The mark also has a say in Refresh: while
// it is active, a missing actor does not turn the icon done.
void TargetIcon::OnActorRemoved(AnimalActor* removed) {
    if (removed != nullptr && removed == get_Actor()) SetActiveIfChanged(removedMark.get(), true);
}

void TargetIcon::OnEnable() {
    listener = std::make_shared<GameEventListener>();
    // an actor behaviour reports its actor leaving play, just before it goes
    listener->actorStateChanged = [this](AnimalActor* removed) { OnActorRemoved(removed); };
    (void)EventScheduler::Register(listener);
    SetActiveIfChanged(doneMark.get(), isDone);
    SetActiveIfChanged(removedMark.get(), false);
    Refresh();
}

void TargetIcon::OnDisable() {
    if (listener) (void)EventScheduler::Unregister(listener);
    listener.reset();
}

void TargetIcon::Refresh() {
    if (isDone) return;
    const AnimalActor* target = get_Actor();
    // No actor means either an icon that never had one, which is left alone, or a bound one whose
    // actor is gone. The latter counts as done unless the removed mark shows that it left play.
    if (target == nullptr) {
        const engine::GameObject* removed = removedMark.get();
        if (isBound && (removed == nullptr || !removed->get_activeSelf())) MarkDone();
        return;
    }
    const bool dead = target->get_IsDead();
    const bool spotted = target->get_IsSpotted();
    for (const auto& ref : tintWidgets) {
        VromiWidget* widget = ref.get();
        if (widget == nullptr) continue;
        // A dead target is displayed like a spotted one even if it was never spotted; only the
        // marks below keep the two apart.
        widget->set_DisplayMode(spotted || dead ? 1 : 5);
        if (dead) {
            engine::Color color = widget->get_Color();
            color.a = deadAlpha;
            widget->set_Color(color);
        }
    }
    // Follows the actor without setting isDone, so later refreshes still update this icon.
    SetActiveIfChanged(doneMark.get(), dead);
    SetActiveIfChanged(unspottedMark.get(), !spotted);
    SetActiveIfChanged(spottedMark.get(), spotted);
    // A spotted mission target in behaviour state 4 shows the model's second
    // state. (The animal records hold no flag for the switch, so none is asked.)
    if (TargetIconSwitch* toggle = iconSwitch.get();
        toggle != nullptr && isBound && target->get_IsMissionTarget() && spotted && target->get_CurrentStateId() == 4)
        toggle->ShowSecondState();
}

// Adds the clone to icons but leaves its placement to the caller, which arranges once after its
// loop. Null when there is no prefab or the clone has no TargetIcon.
TargetIcon* TargetIconRow::CreateIcon() {
    const engine::GameObject* prefab = iconPrefab.get();
    if (prefab == nullptr) return nullptr;
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    TargetIcon* icon = clone != nullptr ? clone->GetComponent<TargetIcon>() : nullptr;
    if (icon != nullptr) icons.emplace_back(icon);
    return icon;
}

void TargetIconRow::AddRecordIcons(const std::vector<TargetEntry>* records, bool markDone) {
    if (records == nullptr || records->empty()) return;
    // Entries without a definition are passed over, so the row can hold fewer icons than there are
    // records.
    for (const TargetEntry& record : *records) {
        if (record.definition == nullptr) continue;
        TargetIcon* icon = CreateIcon();
        if (icon == nullptr) continue;
        icon->SetIconAsset(record.definition->GetAssetReference(record.spawnIndex));
        if (markDone) icon->MarkDone();
    }
    ArrangeIcons();
}

void TargetIconRow::AddKilledIcons(const std::vector<TargetEntry>* records) { AddRecordIcons(records, true); }

void TargetIconRow::AddRemainingIcons(const std::vector<TargetEntry>* records) { AddRecordIcons(records, false); }

void TargetIconRow::AddActorIcons(const std::vector<AnimalActor*>* actors) {
    if (iconPrefab.get() == nullptr || actors == nullptr) return;
    for (AnimalActor* target : *actors) {
        if (target == nullptr) continue;  // a missing element is passed over
        if (TargetIcon* icon = CreateIcon()) icon->Bind(target);
    }
    // Arranging comes first because it gives the clones their parent; the sort step writes only
    // local positions.
    ArrangeIcons();
    SortAndSpaceIcons();
}

void TargetIconRow::AddPlaceholderIcons(AssetReference* asset, int count, bool markDone) {
    if (asset == nullptr || count < 1) return;
    for (int i = 0; i < count; ++i) {
        TargetIcon* icon = CreateIcon();
        if (icon == nullptr) continue;
        icon->SetIconAsset(asset);
        if (markDone) icon->MarkDone();
    }
    ArrangeIcons();
}

void TargetIconRow::AddPlaceholderIconsFor(const AnimalDefinition* definition, std::int32_t spawnIndex, int count,
                                           bool markDone) {
    if (definition == nullptr) return;
    AddPlaceholderIcons(definition->GetAssetReference(spawnIndex), count, markDone);
}

void TargetIconRow::ShowSingleIcon(AssetReference* asset) {
    for (const engine::Ref<TargetIcon>& icon : icons)
        if (icon.get() != nullptr) engine::Object::Destroy(icon->get_gameObject());
    // Cleared at once, so the new icon is alone in the count and ArrangeIcons picks layouts[0] if
    // there is one. With a null asset the row ends up empty.
    icons.clear();
    AddPlaceholderIcons(asset, 1, false);
}

void TargetIconRow::ShowWarning() { SetActiveIfChanged(warningObject.get(), true); }

void TargetIconRow::MarkKilledIcons() {
    AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    const MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (mission == nullptr || mission->get_Kind() != kCountedKillsKind) return;
    // Kills are matched to icons by position, not by animal: 3 kills and 5 icons mark indices 0, 1
    // and 2. More kills than icons stop at the last icon. This runs on each Update, so done icons
    // are skipped.
    for (std::int32_t i = 0; i < session->get_TargetsKilled() && i < static_cast<std::int32_t>(icons.size()); ++i)
        if (TargetIcon* icon = icons[static_cast<std::size_t>(i)].get(); icon != nullptr && !icon->get_IsDone())
            icon->MarkDone();
}

void TargetIconRow::ArrangeIcons() {
    const std::size_t n = icons.size();
    if (n == 0) return;
    // Layouts are indexed by icon count less one: 3 icons use layouts[2]. A row with more icons
    // than layouts takes the spaced form below.
    if (layouts.size() >= n) {
        const TargetIconLayout& layout = layouts[n - 1];
        for (std::size_t i = 0; i < layout.anchors.size() && i < n; ++i) {
            TargetIcon* icon = icons[i].get();
            if (icon == nullptr || layout.anchors[i].get() == nullptr) continue;
            engine::Transform* transform = icon->get_transform();
            transform->SetParent(layout.anchors[i].get(), false);
            TransformUtils::ResetLocal(engine::Ref<engine::Transform>(transform));
        }
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        TargetIcon* icon = icons[i].get();
        if (icon == nullptr) continue;
        engine::Transform* transform = icon->get_transform();
        transform->SetParent(get_transform(), false);
        // Spacing runs from the row's own origin: at the default 40, the third icon sits at x =
        // 80.
        transform->set_localPosition({static_cast<float>(spacing) * static_cast<float>(i), 0.0f, 0.0f});
    }
}

// Both icons must have an actor, since the actors are used unchecked; SortAndSpaceIcons makes sure
// of it. For two animals of one definition, a dead one with serial 7 comes before a live one with
// serial 2.
bool TargetIconRow::CompareIcons(const TargetIcon* a, const TargetIcon* b) {
    const AnimalActor* first = a->get_Actor();
    const AnimalActor* second = b->get_Actor();
    const std::string& firstId = first->get_Definition() != nullptr ? first->get_Definition()->get_Id() : std::string();
    const std::string& secondId =
        second->get_Definition() != nullptr ? second->get_Definition()->get_Id() : std::string();
    if (firstId != secondId) return firstId < secondId;
    if (first->get_IsDead() != second->get_IsDead()) return first->get_IsDead();
    if (first->get_IsSpotted() != second->get_IsSpotted()) return first->get_IsSpotted();
    return a->get_Serial() < b->get_Serial();
}

void TargetIconRow::SortAndSpaceIcons() {
    if (icons.empty()) return;
    // One icon without an actor, such as one made from a record, turns sorting off for the whole
    // row; the icons then keep the order they were added in.
    const bool complete = std::all_of(icons.begin(), icons.end(), [](const engine::Ref<TargetIcon>& icon) {
        return icon.get() != nullptr && icon->get_Actor() != nullptr;
    });
    if (complete)
        std::stable_sort(icons.begin(), icons.end(), [](const engine::Ref<TargetIcon>& a, const engine::Ref<TargetIcon>& b) {
            return CompareIcons(a.get(), b.get());
        });
    // Positions follow the list order, so this runs after the sort, and also when there was none.
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (TargetIcon* icon = icons[i].get())
            icon->get_transform()->set_localPosition(
                {static_cast<float>(spacing) * static_cast<float>(i), 0.0f, 0.0f});
}

}  // namespace game
