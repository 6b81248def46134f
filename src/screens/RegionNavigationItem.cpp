/*
 * Shows one region of a pager as a tile with lock, progress, scale and event countdown, and
 * handles the press that leads to it. ApplyItem draws what depends on the bound entry and the
 * profile's flags; Refresh, run on enabling and on each Update, handles what changes while the
 * list moves. An unlock queued in ListFocusQueue makes Refresh call PlayUnlock, which sets the
 * announced flag and binds the same entry again. Enabled items also list themselves in a shared
 * registry, which Find searches by region id.
 */
#include "screens/RegionNavigationItem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "core/CountdownText.h"
#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "core/MathUtil.h"
#include "engine/Coroutine.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/LocationDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"
#include "screens/GameFlowScreen.h"
#include "screens/ListFocusQueue.h"
#include "screens/ListPager.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace game {

namespace {

// Shared by the items through a function-local static, made on first use, so no static in another
// file can meet it unbuilt.
std::vector<engine::Ref<RegionNavigationItem>>& Registry() {
    static std::vector<engine::Ref<RegionNavigationItem>> items;
    return items;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Takes the reference by value, as the coroutine resumes after the delay, when the caller has
// returned; SetActive then skips a null marker.
engine::IEnumerator ShowNewMarkerLater(engine::Ref<engine::GameObject> marker) {
    co_yield engine::WaitForSeconds(RegionNavigationData::kNewMarkerDelay);
    SetActive(marker.get(), true);
}

}  // namespace

const bool RegionNavigationItem::registered = [] {
    using Item = RegionNavigationItem;
    engine::TypeRegistry::Register<Item, VromiElementBase>("RegionNavigationItem")
        .Field("indexText", +[](Item& i) -> engine::Ref<VromiText>& { return i.get_Data().indexText; })
        .Field("selectButton", +[](Item& i) -> engine::Ref<VromiButton>& { return i.get_Data().selectButton; })
        .Field("progressMeter", +[](Item& i) -> engine::Ref<VromiMeter>& { return i.get_Data().progressMeter; })
        .Field("percentText", +[](Item& i) -> engine::Ref<VromiText>& { return i.get_Data().percentText; })
        .Field("lockObject", +[](Item& i) -> engine::Ref<engine::GameObject>& { return i.get_Data().lockObject; })
        .Field("completeObject", +[](Item& i) -> engine::Ref<engine::GameObject>& { return i.get_Data().completeObject; })
        .Field("inProgressObject",
               +[](Item& i) -> engine::Ref<engine::GameObject>& { return i.get_Data().inProgressObject; })
        .Field("unlockEffectObject",
               +[](Item& i) -> engine::Ref<engine::GameObject>& { return i.get_Data().unlockEffectObject; })
        .Field("centredScale", +[](Item& i) -> float& { return i.get_Data().centredScale; })
        .Field("farScale", +[](Item& i) -> float& { return i.get_Data().farScale; })
        .Field("farDistance", +[](Item& i) -> std::int32_t& { return i.get_Data().farDistance; })
        .Field("countdownElement",
               +[](Item& i) -> engine::Ref<VromiElementBase>& { return i.get_Data().countdownElement; })
        .Field("selectedOpenObject",
               +[](Item& i) -> engine::Ref<engine::GameObject>& { return i.get_Data().selectedOpenObject; })
        .Field("selectedLockedObject",
               +[](Item& i) -> engine::Ref<engine::GameObject>& { return i.get_Data().selectedLockedObject; })
        .Field("newObject", +[](Item& i) -> engine::Ref<engine::GameObject>& { return i.get_Data().newObject; });
    return true;
}();

// --- the data --------------------------------------------------------------------

bool RegionNavigationData::IsOpen(const std::string& regionId) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->GetIdFlag(regionId);
}

bool RegionNavigationData::IsUnlockShown(const std::string& regionId) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->GetBoolFlag(GameFlowScreen::kAnnouncedFlagPrefix + regionId);
}

bool RegionNavigationData::IsVisited(const std::string& regionId) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->GetBoolFlag(GameFlowScreen::kVisitedFlagPrefix + regionId);
}

void RegionNavigationData::ApplyItem(const std::any& data) {
    const RegionEntry* bound = std::any_cast<RegionEntry>(&data);
    if (bound == nullptr) return;
    VromiListItemData::ApplyItem(data);
    entry = *bound;
    const LocationDefinition* location = entry->get_Location();
    if (VromiText* text = indexText.get(); text != nullptr && location != nullptr)
        text->set_Text(std::to_string(location->GetIndexInGroup()));
    if (VromiButton* button = selectButton.get()) {
        button->set_Selected(false);
        // The getter holds its own copy, so a press sends this entry and does not depend on the
        // data object.
        const RegionEntry kept = *entry;
        button->set_ActionDataGetter([kept] { return std::any(kept); });
    }
    const std::string& regionId = entry->get_RegionId();
    const bool open = IsOpen(regionId);
    const bool shown = IsUnlockShown(regionId);
    const bool visited = IsVisited(regionId);
    // A region that is open but not yet announced keeps its lock until PlayUnlock sets the flag,
    // so the lock goes together with the effect. The new marker waits for the same flag and goes
    // once the region is visited.
    SetActive(newObject.get(), shown && !visited);
    SetActive(lockObject.get(), !(open && shown));
    // Off on each bind; PlayUnlock turns it on again after its own call to ApplyItem.
    SetActive(unlockEffectObject.get(), false);
    const MissionSession* session = AppRoot::FindMissionSession();
    // No session or no location reads as zero progress, which shows an open, announced region as
    // in progress.
    const float progress =
        session != nullptr && location != nullptr ? session->GetLocationProgress(location->get_Id(), regionId) : 0.0f;
    if (VromiMeter* meter = progressMeter.get()) meter->set_Value(progress);
    if (VromiText* text = percentText.get()) {
        // An empty text or one without the placeholder could not show the number, so the built-in
        // format takes over.
        std::string format = UiHelpers::GetText(RegionPercentFormat);
        if (format.empty() || format.find(RegionPercentPlaceholder) == std::string::npos)
            format = RegionPercentFallbackFormat;
        // The cast cuts off the fraction: 0.999 gives 99.9 and shows as 99.
        const std::array<FormatArg, 1> args{FormatArg(static_cast<std::int32_t>(progress * 100.0f))};
        text->set_Text(CompositeFormat::Format(format, args));
    }
    SetActive(completeObject.get(), open && progress >= 1.0f);
    SetActive(inProgressObject.get(), open && shown && progress < 1.0f);
    // A tile just bound takes its size at once on the next Refresh instead of easing over from the
    // size it had before.
    snapScale = true;
}

bool RegionNavigationData::IsCentred() const {
    // Compares with the pager's current index, so the result can change without a new bind.
    return entry.has_value() && entry->get_Pager() != nullptr && entry->get_Index() == entry->get_Pager()->get_Index();
}

void RegionNavigationData::Refresh(engine::GameObject* item) {
    // The item the list focus queue holds plays its unlock once.
    if (entry.has_value() && ListFocusQueue::get_Exists()) {
        ListFocusQueue* queue = ListFocusQueue::get_Instance();
        if (queue != nullptr && queue->get_FocusedIndex() == entry->get_Index()) {
            queue->set_FocusedIndex(-1);
            PlayUnlock();
        }
    }
    const bool open = entry.has_value() && IsOpen(entry->get_RegionId());
    const bool selected = IsCentred();
    if (VromiButton* button = selectButton.get()) {
        button->set_Selected(selected);
        // A centred tile shows one of these two by its lock state; any other tile shows neither.
        SetActive(selectedLockedObject.get(), selected && !open);
        SetActive(selectedOpenObject.get(), selected && open);
    }
    if (entry.has_value() && entry->get_Pager() != nullptr && item != nullptr) {
        // Steps between the tile and the pager's index, in either direction; 0 is paired with
        // centredScale and farDistance with farScale.
        const auto distance = static_cast<float>(std::abs(entry->get_Index() - entry->get_Pager()->get_Index()));
        targetScale = MathUtil::RemapClamped(distance, 0.0f, static_cast<float>(farDistance), centredScale, farScale);
        engine::Transform* transform = item->get_transform();
        float scale = targetScale;
        // After the first Refresh that follows a bind, each call closes a fifth of the gap: from
        // 0.5 towards 1.0 the scale goes to 0.6, then 0.68.
        if (snapScale)
            snapScale = false;
        else
            scale = transform->get_localScale().x + (targetScale - transform->get_localScale().x) / 5.0f;
        transform->set_localScale(engine::Vector3(scale, scale, scale));
    }
    UpdateEventCountdown();
}

void RegionNavigationData::UpdateEventCountdown() {
    VromiElementBase* element = countdownElement.get();
    if (element == nullptr) return;
    const ScheduledContentEntry* active = ScheduledContentManager::FindActiveEntry();
    const LocationDefinition* location = entry.has_value() ? entry->get_Location() : nullptr;
    // Goes on just for a tile whose location holds the active event.
    if (active == nullptr || location == nullptr || active->get_LocationId() != location->get_Id()) return;
    // Worked out again from the device service's time on each call and cut to whole seconds.
    const auto remaining =
        static_cast<float>(static_cast<std::int64_t>((active->get_End() - DeviceInfo::get_TrustedNow()).get_TotalSeconds()));
    // One countdown is made at the first match and restarted with the new remaining time on later
    // calls; the label is set just at its creation.
    if (countdown == nullptr) {
        countdown = std::make_shared<CountdownText>(false, kFirstCountdownFormat, true, remaining);
        countdown->set_Running(false);
        countdown->set_Label(UiHelpers::Localize(RegionEventCountdownLabel));
    } else {
        countdown->Start(false, kEventCountdownFormat, true, remaining);
    }
    countdown->set_Option(1);
    element->get_gameObject()->SetActive(true);
    element->SetItem(std::any(countdown));
}

void RegionNavigationData::PlayUnlock() {
    if (!entry.has_value()) return;
    // The flag must be set before the tile is bound again, or ApplyItem would still draw the lock.
    if (PlayerProfile* profile = PlayerProfile::get_Instance())
        profile->SetBoolFlag(GameFlowScreen::kAnnouncedFlagPrefix + entry->get_RegionId());
    const RegionEntry again = *entry;
    ApplyItem(std::any(again));
    // Comes after ApplyItem, which has just switched the effect off.
    SetActive(unlockEffectObject.get(), true);
    if (AppRoot* root = AppRoot::get_Instance()) root->StartCoroutine(ShowNewMarkerLater(newObject));
}

// --- the item --------------------------------------------------------------------

RegionNavigationItem* RegionNavigationItem::Find(const std::string& regionId) {
    // The first live, bound item of the region wins; references that are null or unbound are
    // passed over.
    for (const engine::Ref<RegionNavigationItem>& listed : Registry()) {
        RegionNavigationItem* found = listed.get();
        if (found != nullptr && found->data.get_Entry() && found->data.get_Entry()->get_RegionId() == regionId)
            return found;
    }
    return nullptr;
}

void RegionNavigationItem::OnEnable() {
    VromiElement<RegionNavigationData>::OnEnable();
    Registry().emplace_back(this);
    // Drawn at once, so the tile does not wait for its first Update with old state.
    data.Refresh(get_gameObject());
}

void RegionNavigationItem::OnDisable() {
    VromiElement<RegionNavigationData>::OnDisable();
    // Takes out this item and, on the way, references whose item is gone.
    std::erase_if(Registry(), [this](const engine::Ref<RegionNavigationItem>& listed) {
        return listed.get() == nullptr || listed.get() == this;
    });
}

void RegionNavigationItem::Update() { data.Refresh(get_gameObject()); }

bool RegionNavigationItem::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != SelectRegionAction) return false;
    // A press during a busy flow is used up: it reports handled but changes nothing.
    if (GameFlowScreen::get_Exists() && !GameFlowScreen::get_Instance()->get_IsIdle()) return true;
    // Each step that needs the root's session or the bound entry's location is
    // skipped without it.
    const std::optional<RegionEntry>& entry = data.get_Entry();
    // Cleared first, so the move does not start with the former mission's id in the session.
    if (MissionSession* session = AppRoot::FindMissionSession()) session->set_CurrentMissionId(std::string());
    if (entry.has_value() && entry->get_Location() != nullptr && AppRoot::FindMissionSession() != nullptr)
        UiHelpers::GoToLocation(entry->get_Location()->get_Id(), entry->get_RegionId());
    // Hides the marker for now; the next bind decides again from the visited flag.
    if (data.newObject != nullptr && data.newObject->get_activeSelf()) data.newObject->SetActive(false);
    if (entry.has_value()) {
        // The action goes on from the parent with the entry's index, as this item itself handles
        // the same name.
        engine::Transform* parent = get_transform()->get_parent();
        (void)VromiActionDispatch::SendAction(SelectRegionAction, parent != nullptr ? parent->get_gameObject() : nullptr,
                                              std::any(entry->get_Index()));
    }
    return true;
}

}  // namespace game
