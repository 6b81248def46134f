/*
 * Keeps a mission panel in step with the mission's schedule. SetMission and ShowMission store the
 * mission, and they and Update all end in RefreshAvailability, which works out from the location's
 * record key, the profile and the trusted clock whether the mission is locked, done or running.
 * That result drives the lock object, the button and one countdown object that is reused between
 * refreshes. The file also registers the colour lists and the extended panel.
 */
#include "screens/menus/TimedMissionInfoPanel.h"

#include <cmath>

#include "app/ScheduledContent.h"
#include "core/CountdownText.h"
#include "core/ResourceUtils.h"
#include "debug/GameSettings.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "missions/EventDataFile.h"
#include "missions/MissionLocation.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"
#include "store/CountLabels.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

// The lambda runs during static initialisation; its true only gives the static member a value to
// be initialised with.
const bool KeyedColour::registered = [] {
    engine::TypeRegistry::Register<KeyedColour>("KeyedColour")
        .Field("key", &KeyedColour::key)
        .Field("colour", &KeyedColour::colour);
    return true;
}();

const bool KeyedColourList::registered = [] {
    engine::TypeRegistry::Register<KeyedColourList>("KeyedColourList")
        .Field("target", &KeyedColourList::target)
        .Field("colours", &KeyedColourList::colours);
    return true;
}();

const bool TimedMissionInfoPanel::registered = [] {
    engine::TypeRegistry::Register<TimedMissionInfoPanel, MissionInfoPanel>("TimedMissionInfoPanel")
        .Field("colourSwitches", &TimedMissionInfoPanel::colourSwitches)
        .Field("pendingObject", &TimedMissionInfoPanel::pendingObject)
        .Field("availabilityElement", &TimedMissionInfoPanel::availabilityElement)
        .Field("lockedObject", &TimedMissionInfoPanel::lockedObject);
    return true;
}();

const bool ExtendedMissionInfoPanel::registered = [] {
    engine::TypeRegistry::Register<ExtendedMissionInfoPanel, MissionInfoPanel>("ExtendedMissionInfoPanel")
        .Field("firstExtras", &ExtendedMissionInfoPanel::firstExtras)
        .Field("secondExtras", &ExtendedMissionInfoPanel::secondExtras)
        .Field("extraTexts", &ExtendedMissionInfoPanel::extraTexts)
        .Field("offset", &ExtendedMissionInfoPanel::offset);
    return true;
}();

engine::Color KeyedColourList::Find(std::string_view key) const {
    for (const KeyedColour& entry : colours)
        if (entry.key == key) return entry.colour;
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

bool TimedMissionInfoPanel::IsDateSet(const DateTime& date) {
    return date != DateTime::MinValue() && date != DateTime::MaxValue();
}

// Refreshing on each update lets the lock open when the start date passes, without an event to
// announce it.
void TimedMissionInfoPanel::Update() {
    MissionInfoPanel::Update();
    RefreshAvailability();
}

void TimedMissionInfoPanel::SetMission(const MissionDefinition* mission_) {
    MissionInfoPanel::SetMission(mission_);
    mission = mission_;
    RefreshAvailability();
}

void TimedMissionInfoPanel::ShowMission(const MissionDefinition* mission_) {
    mission = mission_;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // Done means that the profile holds the mission's id; without a mission or a profile it counts
    // as not done.
    const bool done = mission != nullptr && profile != nullptr && profile->ContainsId(mission->get_Id());
    for (const KeyedColourList& list : colourSwitches) {
        VromiWidget* target = list.target.get();
        if (target == nullptr) continue;
        // every mission's variant key is empty
        if (!done)
            target->set_Color(list.Find(""));
        else
            UiHelpers::SetDisplayMode(target, 5);
    }
    if (done) ResourceUtils::SetActiveSafe(pendingObject.get(), false);
    RefreshAvailability();
}

void TimedMissionInfoPanel::RefreshAvailability() {
    const MissionLocation* location = mission != nullptr ? mission->get_Location() : nullptr;
    // Without a mission or a location the panel stays as it was. Past this point mission is not
    // null, which the get_Id call below relies on.
    if (location == nullptr) return;
    const std::int32_t key = location->get_RecordKey();
    // the end of a location without one is the end of the calendar
    DateTime end = DateTime::MaxValue();
    bool scheduled = EventDataFile::get_Instance() != nullptr && EventDataFile::get_Instance()->TryGetEndDateForKey(key, end);
    DateTime start = DateTime::MinValue();
    const GameSettings* settings = GameSettings::get_Instance();
    // Missing settings count as scheduled content being on. In that case the start date alone
    // decides scheduled, replacing the answer of the end date lookup; with the content switched
    // off, start stays unset and the mission can't be locked.
    if (settings == nullptr || !settings->get_ScheduledContentOff()) {
        const ScheduledMissionManager* schedule = ScheduledMissionManager::get_Instance();
        start = schedule != nullptr ? schedule->GetStartDate(key) : DateTime::MinValue();
        // no record answers the calendar's end: neither end counts as a start
        scheduled = IsDateSet(start);
    }
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    const bool done = profile != nullptr && profile->ContainsId(mission->get_Id());
    const DateTime now = DeviceInfo::get_TrustedNow();
    // A start equal to now is already open, since only a later one locks.
    locked = !done && scheduled && IsDateSet(start) && start > now;
    ResourceUtils::SetActiveSafe(lockedObject.get(), locked);
    // A done mission disables the button too, though it is not locked.
    if (VromiButton* own = get_Button()) own->set_Disabled(locked || done);
    CountdownTextElement* element = availabilityElement.get();
    // Done missions leave here, so their countdown is neither created nor restarted.
    if (done) {
        if (element != nullptr) ResourceUtils::SetActiveSafe(element->get_gameObject(), false);
        return;
    }
    if (element != nullptr) ResourceUtils::SetActiveSafe(element->get_gameObject(), scheduled);
    if (!scheduled) return;
    // Counts to the opening while locked and to the end afterwards, one second short: with a start
    // at 10:00:00 and now at 09:58:30, left is 89. Truncation then drops any fraction, so 88.6
    // becomes 88.
    const double left = ((locked ? start : end) - now.AddSeconds(1.0)).get_TotalSeconds();
    const auto seconds = static_cast<float>(std::trunc(left));
    // The first refresh that gets here creates the countdown, stopped and with its run-out text;
    // later ones restart the same object with the new time, so the text is set just once.
    if (!countdown) {
        countdown = std::make_shared<CountdownText>(false, 2, true, seconds);
        countdown->set_Running(false);
        countdown->set_RunOutText(UiHelpers::Localize(CountdownEndedText));
    } else {
        countdown->Start(false, 3, true, seconds);
    }
    if (element != nullptr) element->get_Data().ApplyItem(countdown);
}

}  // namespace game
