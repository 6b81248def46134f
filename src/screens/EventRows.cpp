/*
 * Fills and drives two kinds of list row: a reward on the running event's track and a dated
 * mission. For each, a view takes a record out of the std::any it is given, keeps a plain pointer
 * to it and rebuilds texts, marks and a cloned model. The element around the view answers the
 * row's action from the record the view holds. Mission state that depends on time or on the
 * profile is worked out in Refresh, which runs at the end of ApplyItem and can be run again alone.
 */
#include "screens/EventRows.h"

#include <algorithm>
#include <array>

#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "content/ContentLoader.h"
#include "core/CompositeFormat.h"
#include "core/CountdownText.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/ScheduledContentRecords.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/EventItemViews.h"
#include "screens/EventRewardScreen.h"
#include "store/CountLabels.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

// Initialising this constant runs the registrations as a side effect; the value itself carries
// nothing. The one initialiser covers the views and elements of both rows.
const bool EventRewardItemElement::registered = [] {
    engine::TypeRegistry::Register<EventRewardItemView>("EventRewardItemView")
        .Field("numberText", &EventRewardItemView::numberText)
        .Field("modelAnchor", &EventRewardItemView::modelAnchor)
        .Field("middleMark", &EventRewardItemView::middleMark)
        .Field("firstMark", &EventRewardItemView::firstMark)
        .Field("lastMark", &EventRewardItemView::lastMark)
        .Field("selectedMark", &EventRewardItemView::selectedMark)
        .Field("nextObjects", &EventRewardItemView::nextObjects)
        .Field("otherObjects", &EventRewardItemView::otherObjects);
    // The unary plus turns the captureless lambda into a plain function pointer. It returns a
    // reference, so what is written through the field lands in the element's own view.
    engine::TypeRegistry::Register<EventRewardItemElement, VromiElementBase>("EventRewardItemElement")
        .Field("data", +[](EventRewardItemElement& e) -> EventRewardItemView& { return e.get_Data(); });
    engine::TypeRegistry::Register<ScheduledMissionView>("ScheduledMissionView")
        .Field("modelAnchor", &ScheduledMissionView::modelAnchor)
        .Field("nameText", &ScheduledMissionView::nameText)
        .Field("startDateText", &ScheduledMissionView::startDateText)
        .Field("completedMark", &ScheduledMissionView::completedMark)
        .Field("countdownElement", &ScheduledMissionView::countdownElement)
        .Field("availableMark", &ScheduledMissionView::availableMark)
        .Field("comingSoonMark", &ScheduledMissionView::comingSoonMark)
        .Field("notYetMark", &ScheduledMissionView::notYetMark)
        .Field("endedMark", &ScheduledMissionView::endedMark)
        .Field("playableMark", &ScheduledMissionView::playableMark)
        .Field("locationText", &ScheduledMissionView::locationText)
        .Field("widgets", &ScheduledMissionView::widgets);
    engine::TypeRegistry::Register<ScheduledMissionElement, VromiElementBase>("ScheduledMissionElement")
        .Field("data", +[](ScheduledMissionElement& e) -> ScheduledMissionView& { return e.get_Data(); });
    return true;
}();

namespace {

// An unassigned reference is skipped, so a row layout may leave out marks it does not use.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* target = object.get()) target->SetActive(value);
}

// Clears the reference as well as destroying the object, so later code cannot reach the old clone
// through it.
void DestroyModel(engine::Ref<engine::GameObject>& model) {
    if (engine::GameObject* old = model.get()) engine::Object::Destroy(old);
    model = nullptr;
}

// A clone of the named model of the event's content, placed under the anchor;
// null without a name or a loadable model.
engine::GameObject* CloneModel(const std::string& name, const engine::Ref<engine::Transform>& anchor) {
    if (name.empty()) return nullptr;
    // The cast gives null both for a failed load and for content that is not a game object, so one
    // check covers both.
    auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(name, engine::TypeRegistry::Find<engine::GameObject>(), ContentLoader::get_LoadingMode()));
    if (prefab == nullptr) return nullptr;
    auto* clone = engine::Object::Instantiate<engine::GameObject>(prefab);
    engine::Transform* transform = clone->get_transform();
    // Passing false keeps the clone's local values instead of its world placement. Scale and
    // position are then reset to sit exactly on the anchor, while the rotation is not touched
    // here.
    if (engine::Transform* parent = anchor.get()) transform->SetParent(parent, false);
    transform->set_localScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    transform->set_localPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    return clone;
}

PlayerProfile* Profile() { return PlayerProfile::get_Instance(); }

// Without a profile a mission counts as not completed.
bool Completed(const ScheduledMissionDefinition& record) {
    const PlayerProfile* profile = Profile();
    return profile != nullptr && profile->ContainsId(record.get_MissionId());
}

// Existence is tested first, so the instance is never asked for without a manager; the mission
// then counts as not active.
bool ScheduleActive(const ScheduledMissionDefinition& record) {
    return ScheduledMissionManager::get_Exists() &&
           ScheduledMissionManager::get_Instance()->IsActive(record.GetLocationKey());
}

// Null without a database; the callers then leave out the location text or the notice.
const LocationDefinition* FindLocation(const MissionDefinition& mission) {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().FindLocation(mission.get_LocationSceneName())
                                      : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// reward row

void EventRewardItemView::ApplyItem(const std::any& item) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly: an any holding a pointer to const would not be accepted.
    ScheduledRewardDefinition* const* held = std::any_cast<ScheduledRewardDefinition*>(&item);
    reward = held != nullptr ? *held : nullptr;
    if (reward == nullptr) return;
    const int index = ScheduledEventMarks::IndexOf(reward);
    // IndexOf counts from 0 and the label from 1, so the reward at index 0 shows 1.
    if (VromiText* text = numberText.get()) text->set_Text(std::to_string(index + 1));
    SetActive(selectedMark, EventRewardScreen::FindPendingReward() == reward);

    // The previous reward's model never stays on a row of another reward.
    DestroyModel(model);
    // The badge is a component of the destroyed clone, so its reference must go too; a reward
    // without a model leaves both empty.
    badge = nullptr;
    if (engine::GameObject* clone = CloneModel(reward->get_ModelName(), modelAnchor)) {
        model = clone;
        badge = clone->GetComponent<EventItemBadge>();
        if (EventItemBadge* shown = badge.get()) shown->Show(reward);
    }

    const std::size_t count = ScheduledRewardManager::get_Exists()
                                  ? ScheduledRewardManager::get_Instance()->GetActiveEntryRewards().size()
                                  : 0;
    // The cast comes before the subtraction, because an unsigned zero minus one would wrap. With
    // three rewards last is 2: index 0 is first, 1 is middle and 2 is last. A single reward gets
    // both the first and the last mark.
    const int last = static_cast<int>(count) - 1;
    SetActive(middleMark, index != 0 && index != last);
    SetActive(firstMark, index == 0);
    SetActive(lastMark, index == last);

    // The reward is not null here, so a null answer matches no row. The two lists below are
    // opposites: one is switched on and the other off.
    const bool isNext = reward == ScheduledRewardManager::GetFirstUnclaimedReward();
    for (const engine::Ref<engine::GameObject>& object : nextObjects) SetActive(object, isNext);
    for (const engine::Ref<engine::GameObject>& object : otherObjects) SetActive(object, !isNext);
}

// Lasts until the next ApplyItem, which sets the mark again from the pending reward.
void EventRewardItemElement::ClearSelection() { SetActive(data.selectedMark, false); }

// False means the action is not this row's; once it is, the answer is true even when there is no
// store item to show.
bool EventRewardItemElement::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != OpenAction) return false;
    ScheduledRewardDefinition* reward = data.get_Reward();
    StoreItemDefinition* item = reward != nullptr ? reward->GetStoreItem() : nullptr;
    if (item == nullptr) return true;
    // One weapon anywhere in the bundle selects the weapon action. The reward travels as a
    // non-const pointer, the type a receiver has to cast back to.
    const bool weapon = ScheduledEventMarks::HoldsWeapon(item);
    (void)VromiActionDispatch::SendAction(
        weapon ? EventRewardScreen::WeaponRewardAction : EventRewardScreen::RewardAction, get_gameObject(),
        std::any(reward));
    return true;
}

// ---------------------------------------------------------------------------
// scheduled mission row

std::string ScheduledMissionView::LocationText(const std::string& prefix, const LocationDefinition& location) {
    // With the prefix LocationLabelPrefix and group 3 the key is LocationLabelPrefix3; a location
    // at index 4 fills the slot with 5.
    std::string text = UiHelpers::Localize(prefix + std::to_string(location.get_Group()));
    if (text.find(EventItemElement::SingleValueFormat) == std::string::npos) return text;
    const std::array<FormatArg, 1> args{FormatArg(std::to_string(location.GetIndexInGroupAll() + 1))};
    return CompositeFormat::Format(text, args);
}

void ScheduledMissionView::ApplyItem(const std::any& item) {
    ScheduledMissionDefinition* const* held = std::any_cast<ScheduledMissionDefinition*>(&item);
    mission = held != nullptr ? *held : nullptr;
    if (mission == nullptr) return;
    const std::int32_t key = mission->GetLocationKey();
    // Adding a key saves the profile, so the test keeps a row that is filled again from saving
    // each time. The test is also true while the event has no entry, so showing a row does not
    // create one.
    if (mission->IsActive() && !ScheduledEventMarks::HasLocationKey(mission->get_EntryId(), key))
        ScheduledEventMarks::AddLocationKey(mission->get_EntryId(), key);
    if (VromiText* text = nameText.get()) text->set_Text(mission->GetLocalizedName());
    SetActive(completedMark, Completed(*mission));
    if (VromiText* text = startDateText.get()) {
        // A format without a translation (the missing-text pattern names the key) counts as empty.
        const std::string format = UiHelpers::Localize(StartFormatKey);
        if (format.empty() || format.find(StartFormatKey) != std::string::npos) {
            text->set_Text(std::string());
        } else {
            const std::array<FormatArg, 1> args{FormatArg(mission->get_Start().ToString())};
            text->set_Text(CompositeFormat::Format(format, args));
        }
    }
    DestroyModel(model);
    if (engine::GameObject* clone = CloneModel(mission->get_ModelName(), modelAnchor)) model = clone;
    // Has to come after the clone is stored, because Refresh also sets the display mode of the
    // widgets inside the model.
    Refresh();
}

void ScheduledMissionView::HideCountdown() {
    if (CountdownTextElement* element = countdownElement.get()) element->get_gameObject()->SetActive(false);
}

// Without a countdown element or an end date the steps below are skipped, so marks, location text
// and display modes keep their last values.
void ScheduledMissionView::Refresh() {
    CountdownTextElement* element = countdownElement.get();
    if (element == nullptr) return;
    DateTime end;
    if (mission == nullptr || !mission->TryGetEndDate(end)) {
        HideCountdown();
        return;
    }
    const bool active = ScheduleActive(*mission);
    const bool completed = Completed(*mission);
    const MissionDefinition* definition = mission->GetMission();
    const PlayerProfile* profile = Profile();
    const bool unlocked =
        definition != nullptr && profile != nullptr && profile->GetIdFlag(definition->get_LocationSceneName());
    const bool soon = mission->IsStartingSoon();

    // The marks can overlap: an active, uncompleted mission in a location not yet unlocked shows
    // both the available and the playable mark. A completed mission shows none of these five; its
    // own mark is set in ApplyItem.
    SetActive(availableMark, active && !completed);
    SetActive(comingSoonMark, !active && soon && !completed);
    // The start test keeps this mark off a mission that has begun but is no longer active.
    SetActive(notYetMark, !(soon || active || completed) && !mission->HasStarted());
    SetActive(endedMark, !active && !(mission->IsBeforeEnd() || completed));
    SetActive(playableMark, active && !completed && !unlocked);

    if (VromiText* text = locationText.get(); text != nullptr && definition != nullptr) {
        if (const LocationDefinition* location = FindLocation(*definition))
            text->set_Text(LocationText(LocationLabelPrefix, *location));
    }

    // A completed mission stays in the playable mode after its time has run out, provided its
    // location is unlocked. An active one in a locked location gets the locked mode.
    const int mode = unlocked && (active || completed) ? PlayableMode : LockedMode;
    for (const engine::Ref<VromiWidget>& widget : widgets) UiHelpers::SetDisplayMode(widget.get(), mode);
    // The model's widgets are looked up on each call because the clone changes with the record;
    // true includes inactive children.
    if (engine::GameObject* shown = model.get())
        for (VromiWidget* widget : shown->GetComponentsInChildren<VromiWidget>(true))
            UiHelpers::SetDisplayMode(widget, mode);

    if (completed || !active) {
        HideCountdown();
        return;
    }
    // Whole seconds here.
    ScheduledEventMarks::RunCountdown(
        countdown, static_cast<float>(static_cast<std::int64_t>(ScheduledEventMarks::SecondsWithGrace(end))));
    element->get_gameObject()->SetActive(true);
    // The any holds a copy of the shared pointer, so the element is handed the same countdown that
    // later refreshes restart.
    element->SetItem(std::any(countdown));
}

bool ScheduledMissionElement::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != PlayAction) return false;
    const ScheduledMissionDefinition* record = data.get_Mission();
    // A row without a record has nothing to play.
    const MissionDefinition* definition = record != nullptr ? record->GetMission() : nullptr;
    if (definition == nullptr) return true;
    // Unlike the other endings for this action, a completed or inactive mission reports it as not
    // handled.
    if (Completed(*record) || !ScheduleActive(*record)) return false;
    const std::string scene = definition->get_LocationSceneName();
    if (scene.empty()) return true;
    const PlayerProfile* profile = Profile();
    if (profile != nullptr && profile->GetIdFlag(scene)) {
        // The mission id is emptied before the move, so the session does not carry an earlier
        // choice into the location.
        if (MissionSession* session = AppRoot::FindMissionSession()) session->set_CurrentMissionId(std::string());
        UiHelpers::GoToLocation(scene, std::nullopt);
        return true;
    }
    // The location is still locked, so a notice naming it goes out instead; without a location
    // record nothing is sent, yet the action counts as handled.
    if (const LocationDefinition* location = FindLocation(*definition)) {
        (void)VromiActionDispatch::SendAction(
            LockedNoticeAction, get_gameObject(),
            std::any(UiActionTextData{LockedTitleKey, ScheduledMissionView::LocationText(NoticeTextPrefix, *location)}));
    }
    return true;
}

}  // namespace game
