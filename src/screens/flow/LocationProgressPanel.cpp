/*
 * Fills a row of mission slots for the current mission's location, along with its name, number,
 * picture and two mission texts. OnEnable loads the location's content and hides the texts, so
 * Show has to run after it. Show walks the slots and the sorted missions in step. In mode 1 it
 * plays a transition on the current slot and the one after it, and the texts belong to that next
 * mission; in other modes the slots are placed at rest and the texts belong to the current one. A
 * hooked transition reports its end through OnSlotTransitionEnd to onFinished.
 */
#include "screens/flow/LocationProgressPanel.h"

#include <array>

#include "actors/LocationAssets.h"
#include "app/AppRoot.h"
#include "content/ContentEntry.h"
#include "core/CompositeFormat.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/flow/MissionSlot.h"
#include "screens/menus/ScreenQueries.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"
#include "weapons/GameHelpers.h"

namespace game {

const bool LocationProgressPanel::registered = [] {
    engine::TypeRegistry::Register<LocationProgressPanel, engine::MonoBehaviour>("LocationProgressPanel")
        .Field("locationImage", &LocationProgressPanel::locationImage)
        .Field("locationNameText", &LocationProgressPanel::locationNameText)
        .Field("locationNumberText", &LocationProgressPanel::locationNumberText)
        .Field("infoText", &LocationProgressPanel::infoText)
        .Field("firstMissionText", &LocationProgressPanel::firstMissionText)
        .Field("secondMissionText", &LocationProgressPanel::secondMissionText)
        .Field("lockedLabelColour", &LocationProgressPanel::lockedLabelColour)
        .Field("transitionDuration", &LocationProgressPanel::transitionDuration)
        .Field("transitionDelay", &LocationProgressPanel::transitionDelay)
        .Field("doneColour", &LocationProgressPanel::doneColour)
        .Field("slots", &LocationProgressPanel::slots);
    return true;
}();

namespace {

void HideText(const engine::Ref<VromiText>& text) {
    if (VromiText* widget = text.get(); widget != nullptr && widget->get_gameObject()->get_activeSelf())
        widget->get_gameObject()->SetActive(false);
}

// The location number fills the format's first argument and the mission number its second.
std::string FormatKey(const char* format, std::int32_t location, std::int32_t mission) {
    const std::array<FormatArg, 2> args{FormatArg(location), FormatArg(mission)};
    return CompositeFormat::Format(format, args);
}

}  // namespace

void LocationProgressPanel::OnEnable() {
    // The current location's menu asset stays loaded while the panel is up.
    if (const MissionSession* session = AppRoot::FindMissionSession())
        (void)GameHelpers::LoadLocationContent(session->GetCurrentLocationDefinition(), session);
    // Texts from an earlier showing must not linger; Show turns the two mission texts back on when
    // they have words.
    HideText(infoText);
    HideText(secondMissionText);
    HideText(firstMissionText);
}

void LocationProgressPanel::OnDisable() {
    if (imageEntry) (void)imageEntry->Release(false);
    // Dropped after the release, so disabling again without a new picture releases nothing twice.
    imageEntry.reset();
    if (const MissionSession* session = AppRoot::FindMissionSession())
        (void)GameHelpers::UnloadLocationContent(session->GetCurrentLocationDefinition(), session);
}

void LocationProgressPanel::OnImageLoaded(const std::shared_ptr<ContentEntry>& entry, engine::Texture2D* texture) {
    // Kept even when no texture came, so that OnDisable can release the entry.
    imageEntry = entry;
    if (VromiWidget* image = locationImage.get(); image != nullptr && texture != nullptr) image->set_Texture(texture);
}

void LocationProgressPanel::SetTextOrHide(VromiText* widget, const std::string& text) {
    if (widget == nullptr) return;
    engine::GameObject* object = widget->get_gameObject();
    // Empty text hides the widget and leaves its old words in it; other text activates the widget
    // before it is written.
    if (text.empty()) {
        if (object->get_activeSelf()) object->SetActive(false);
        return;
    }
    if (!object->get_activeSelf()) object->SetActive(true);
    widget->set_Text(text);
}

void LocationProgressPanel::OnSlotTransitionEnd() {
    if (onFinished) onFinished();
}

// Returns false, with the panel unchanged, when there is no session, current mission or location.
// Otherwise the result tells whether a transition end will be reported, so a caller must not wait
// for onFinished after a false.
bool LocationProgressPanel::Show(int mode) {
    MissionSession* session = ScreenQueries::Session();
    const MissionDefinition* current = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (current == nullptr) return false;
    const std::string sceneName = current->get_LocationSceneName();
    const LocationDefinition* location = session->GetLocationDefinition(sceneName);
    if (location == nullptr) return false;
    const std::vector<MissionDefinition*> missions = MissionSession::GetLocationMissionsSorted(sceneName);
    if (VromiText* name = locationNameText.get(); name != nullptr && GameDatabase::get_Exists())
        name->set_Text(location->get_DisplayName());
    engine::GameObject* slotPrefab = LocationAssets::Load<engine::GameObject>(location, MissionSlotPrefabName);
    engine::GameObject* lastSlotPrefab = LocationAssets::Load<engine::GameObject>(location, LastMissionSlotPrefabName);
    // A picture the loader has at once shows now; else it is fetched through
    // its content entry, which the panel then holds until it is disabled. A
    // picture that cannot come leaves the widget's own texture in place.
    VromiWidget* image = locationImage.get();
    const std::string imageAsset = LocationImagePrefix + location->get_ImageName();
    // Stays null when there is no widget or no image name, and the fetch below is then skipped as
    // well.
    engine::Texture2D* picture = image != nullptr && !location->get_ImageName().empty()
                                     ? LocationAssets::Load<engine::Texture2D>(location, imageAsset)
                                     : nullptr;
    if (picture != nullptr) {
        image->set_Texture(picture);
    } else if (image != nullptr && !location->get_ImageName().empty()) {
        (void)StartCoroutine(GameHelpers::LoadIndexedAssetRoutine(
            location, imageAsset,
            [self = engine::Ref<LocationProgressPanel>(this)](const std::shared_ptr<ContentEntry>& entry,
                                                               engine::Texture2D* texture) {
                // The coroutine's answer can outlast the panel, so the panel is looked up through
                // the Ref; without it the entry is released here, as nobody else would hold it.
                if (LocationProgressPanel* panel = self.get())
                    panel->OnImageLoaded(entry, texture);
                else if (entry)
                    (void)entry->Release(false);
            }));
    }
    // The index counts from zero, so the first location in its group shows as 1.
    if (VromiText* number = locationNumberText.get()) number->set_Text(std::to_string(location->GetIndexInGroup() + 1));

    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // Both flags describe the slots before the one at hand, so they change only at the end of the
    // loop body. Take missions A to D with B current. In mode 1, A rests at position 0 in the done
    // scheme, B and C start at 1 and play, B in the done scheme and C not, and D rests at 1. In
    // mode 0, A and B rest at 0, C and D at 1, and only A has the done scheme.
    bool prevWasCurrent = false;
    bool seenCurrent = false;
    bool reportsEnd = false;
    const int count = static_cast<int>(slots.size());
    for (int i = 0; i < count; ++i) {
        MissionSlot* slot = slots[static_cast<std::size_t>(i)].get();
        if (slot == nullptr) continue;
        // Slots without a mission are hidden: with 10 slots and 8 missions, indexes 8 and 9 go.
        // Missions beyond the slot count are not shown.
        if (i >= static_cast<int>(missions.size())) {
            if (slot->get_gameObject()->get_activeSelf()) slot->get_gameObject()->SetActive(false);
            continue;
        }
        const MissionDefinition* mission = missions[static_cast<std::size_t>(i)];
        const bool isCurrent = mission->get_Id() == session->get_CurrentMissionId();
        if (!slot->get_gameObject()->get_activeSelf()) slot->get_gameObject()->SetActive(true);
        engine::GameObject* prefab = slotPrefab;
        bool resetScale = true;
        // Last means the last slot, not the last mission: with 10 slots and 8 missions, index 7
        // still gets the ordinary prefab. The scale is left alone only when the special prefab was
        // found.
        if (i == count - 1) {
            prefab = lastSlotPrefab != nullptr ? lastSlotPrefab : slotPrefab;
            resetScale = lastSlotPrefab == nullptr;
        }
        slot->Setup(i, mission, prefab, resetScale, lockedLabelColour, transitionDelay, doneColour);
        // Without a profile no mission counts as completed. The done mark follows the profile,
        // while the scheme and position below follow the order around the current mission.
        const bool completed = profile != nullptr && profile->ContainsId(mission->get_Id());
        if (!completed) {
            slot->PlayDone(false, false);
        } else if (isCurrent && mode == 1) {
            // A transition of no time jumps to its end without reporting it.
            if (transitionDuration != 0.0f) {
                // Hooked up before PlayDone and Play run, so the end cannot pass unheard. The Ref
                // is checked on the call because the slot may report after the panel has gone.
                slot->onTransitionEnd = [self = engine::Ref<LocationProgressPanel>(this)] {
                    if (LocationProgressPanel* panel = self.get()) panel->OnSlotTransitionEnd();
                };
                reportsEnd = true;
            }
            slot->PlayDone(true, true);
        } else {
            slot->PlayDone(true, false);
        }
        slot->SetDefaultState(!(isCurrent && mode == 1));
        if (mode == 1 && (isCurrent || prevWasCurrent)) {
            slot->set_FadeWidgets({engine::Ref<VromiWidget>(secondMissionText.get()),
                                   engine::Ref<VromiWidget>(firstMissionText.get())});
            slot->set_UseDoneScheme(isCurrent);
            // Position 1 is where slots after the current one rest. Apply puts the slot there
            // first, so that Play starts from it.
            slot->position = 1.0f;
            slot->Apply();
            slot->Play(false, transitionDuration);
        } else {
            slot->set_UseDoneScheme(!seenCurrent && !isCurrent && !prevWasCurrent);
            slot->position = seenCurrent ? 1.0f : 0.0f;
            slot->Apply();
        }
        // In mode 1 the texts go with the mission after the current one, so when the current
        // mission is the last there are none to show. The number passed on counts from 1.
        if ((mode != 1 && isCurrent) || (mode == 1 && prevWasCurrent)) ShowMissionTexts(mission, i + 1);
        seenCurrent = seenCurrent || isCurrent;
        prevWasCurrent = isCurrent;
    }
    return reportsEnd;
}

void LocationProgressPanel::ShowMissionTexts(const MissionDefinition* mission, int missionNumber) {
    MissionSession* session = ScreenQueries::Session();
    if (mission == nullptr || session == nullptr) return;
    const LocationDefinition* location = session->GetLocationDefinition(mission->get_LocationSceneName());
    if (location == nullptr) return;
    const std::int32_t locationNumber = location->GetIndexInGroup() + 1;
    // Both numbers in the key count from 1: a location index of 2 and the slot at index 4 give 3
    // and 5. A key that localizes to empty text hides its widget.
    SetTextOrHide(firstMissionText.get(), UiHelpers::Localize(FormatKey(MissionTextKeyFormat1, locationNumber, missionNumber)));
    SetTextOrHide(secondMissionText.get(),
                  UiHelpers::Localize(FormatKey(MissionTextKeyFormat2, locationNumber, missionNumber)));
}

}  // namespace game
