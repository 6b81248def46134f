/*
 * Runs the rows of the weapon carousel and the pager that moves between them. SetData fills a
 * row's widgets once from a CarrouselItemData; after that Refresh and UpdateModel run every frame
 * and bring selection, owned marker, countdown and model up to date. A row does not store whether
 * it is selected: it compares its index with the pager's, so moving the pager is enough. The pager
 * sends its action when an entry is selected and takes the same action to scroll the list.
 */
#include "store/CarrouselListItem.h"

#include "app/ThemeSchedule.h"
#include "core/CountdownText.h"
#include "core/ResourceUtils.h"
#include "gamedata/StoreListingDefinition.h"
#include "services/DeviceInfo.h"
#include "store/CountLabels.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/NamedDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/BouncyScrollList.h"
#include "screens/NamedObjectRegistry.h"
#include "screens/WeaponInfoPanel.h"
#include "store/CarrouselScreen.h"
#include "store/UiHelpers.h"
#include "store/WeaponNamePanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponCollection.h"

namespace game {

// ---------------------------------------------------------------------------
// entry

bool CarrouselListEntry::IsWeaponOwned() const {
    // No data or no profile counts as not owned.
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return data && profile != nullptr && profile->get_OwnedWeapons().Contains(data->storeItemId);
}

// Reads data unchecked, so it may be called only when the entry has data; SetData and Refresh both
// make sure of that first.
void CarrouselListEntry::ShowInfo() {
    if (WeaponInfoPanel* panel = infoPanel.get()) panel->Show(data->storeItemId, CarrouselScreen::GetRequestOrCurrentMission());
}

void CarrouselListEntry::UpdateCountdown() {
    CountdownTextElement* element = countdownElement.get();
    if (element == nullptr) return;
    const StoreListingDefinition* listing = data ? data->get_Listing() : nullptr;
    // A row without a store item id skips the ownership test, so its countdown depends on the
    // listing's sale alone.
    if (listing == nullptr || (!data->storeItemId.empty() && IsWeaponOwned())) {
        ResourceUtils::SetActiveSafe(element->get_gameObject(), false);
        return;
    }
    const std::string& key = listing->get_StoreItemId();
    DateTime end;
    const bool active = !key.empty() && ThemeSchedule::TryGetSaleEnd(key, end);
    ResourceUtils::SetActiveSafe(element->get_gameObject(), active);
    if (!active) return;
    // One second more than the time left.
    const auto seconds = static_cast<float>((end - DeviceInfo::get_TrustedNow().AddSeconds(-1.0)).get_TotalSeconds());
    // Refresh comes here every frame, so the countdown is made once and then restarted with the
    // time left by the trusted clock; a changed sale end shows on the next frame. With 90 seconds
    // left it is given 91.
    if (countdown == nullptr) {
        countdown = std::make_shared<CountdownText>(false, kCountdownFormat, true, seconds);
        countdown->set_Running(true);
        countdown->set_Label(UiHelpers::Localize(kCountdownLabelKey));
    } else {
        countdown->Start(false, kCountdownFormat, true, seconds);
    }
    element->SetItem(std::any(countdown));
}

void CarrouselListEntry::SetData(const std::any& value) {
    const auto* item = std::any_cast<CarrouselItemData>(&value);
    if (item == nullptr) return;
    data = *item;
    // The entry's own record, until a tracked store item takes its place.
    set_CurrentItem(const_cast<NamedDefinition*>(data->source));
    // A row for one gun tracks its single store item, and a row with an empty id and, say, three
    // items tracks all three. A row whose id found no store item matches neither case and keeps
    // its own record, as does every flagged row.
    if (!data->flag) {
        if (data->storeItemId.empty() && !data->storeItems.empty())
            SetItems(data->storeItems);
        else if (!data->storeItemId.empty() && data->storeItems.size() == 1)
            SetStoreItem(data->storeItems.front());
    }
    if (VromiText* text = nameText.get()) text->set_Text(data->displayName);
    if (VromiButton* button = selectButton.get()) {
        // Only a starting state: the next Refresh sets it from the pager's index.
        button->set_Selected(false);
        // The button may outlive the row: it keeps its own copy of the key.
        button->set_ActionDataGetter([key = data->key] { return key; });
    }
    if (!data->storeItemId.empty()) {
        if (WeaponNamePanel* panel = namePanel.get()) {
            ResourceUtils::SetActiveSafe(panel->get_gameObject(), true);
            if (GameDatabase::get_Exists())
                if (const WeaponDefinition* weapon = GameDatabase::get_Instance().GetWeaponDefinition(data->storeItemId))
                    panel->SetWeapon(*weapon);
        }
        ShowInfo();
    }
    UpdateCountdown();
    if (ownedMarker.get() != nullptr && !data->storeItemId.empty()) {
        // Once this is true Refresh stops asking the profile for this row; while it is false the
        // check repeats.
        owned = IsWeaponOwned();
        ResourceUtils::SetActiveSafe(ownedMarker.get(), owned);
    }
    ResourceUtils::SetActiveSafe(saleBadge.get(), data->saleItem != nullptr);
}

void CarrouselListEntry::Refresh() {
    if (VromiButton* button = selectButton.get(); button != nullptr && button->get_Selected() != IsSelected())
        button->set_Selected(IsSelected());
    if (!data) {
        UpdateCountdown();
        return;
    }
    if (!data->storeItemId.empty() && ownedMarker.get() != nullptr && !owned) {
        const DateTime now = Clock();
        // Strictly more than the interval: at 0.5 seconds nothing happens, at 0.6 the profile is
        // read again.
        if ((now - lastOwnedCheck).get_TotalSeconds() > kOwnedCheckSeconds) {
            lastOwnedCheck = now;
            // The owned flag stays as the fill found it: the marker follows the profile until the next fill.
            ResourceUtils::SetActiveSafe(ownedMarker.get(), IsWeaponOwned());
        }
    }
    ResourceUtils::SetActiveSafe(saleBadge.get(), data->saleItem != nullptr);
    // The selected row's panel is filled again every frame because the mission passed to it is
    // read anew each time and may have changed.
    if (!data->storeItemId.empty() && IsSelected() && infoPanel.get() != nullptr) ShowInfo();
    UpdateCountdown();
}

// Without data or a pager the row counts as not selected.
bool CarrouselListEntry::IsSelected() const {
    const ListPager* list = pager.get();
    return data && list != nullptr && data->index == list->get_Index();
}

std::any CarrouselListEntry::GetActionData() const { return data ? data->key : std::any(); }

// The sale item is dropped from the data as well, because Refresh sets the badge from it every
// frame and would show a merely hidden badge again.
void CarrouselListEntry::ClearSale() {
    if (data) data->saleItem = nullptr;
    ResourceUtils::SetActiveSafe(saleBadge.get(), false);
}

// ---------------------------------------------------------------------------
// list item

const bool CarrouselListItem::registered = [] {
    using I = CarrouselListItem;
    // The widgets live in the row's entry, not in the row itself, so each field is reached through
    // a function instead of a member pointer.
    engine::TypeRegistry::Register<I, VromiElementBase>("CarrouselListItem")
        .Field("nameText", +[](I& item) -> engine::Ref<VromiText>& { return item.data.nameText; })
        .Field("infoPanel", +[](I& item) -> engine::Ref<WeaponInfoPanel>& { return item.data.infoPanel; })
        .Field("selectButton", +[](I& item) -> engine::Ref<VromiButton>& { return item.data.selectButton; })
        .Field("ownedMarker", +[](I& item) -> engine::Ref<engine::GameObject>& { return item.data.ownedMarker; })
        .Field("saleBadge", +[](I& item) -> engine::Ref<engine::GameObject>& { return item.data.saleBadge; })
        .Field("namePanel", +[](I& item) -> engine::Ref<WeaponNamePanel>& { return item.data.namePanel; })
        .Field("countdownElement",
               +[](I& item) -> engine::Ref<CountdownTextElement>& { return item.data.countdownElement; });
    return true;
}();

void CarrouselListItem::Awake() { data.pager = get_gameObject()->GetComponentInParent<ListPager>(true); }

void CarrouselListItem::Update() {
    // A row made by the list is placed under it after its Awake.
    if (data.pager.get() == nullptr) data.pager = get_gameObject()->GetComponentInParent<ListPager>(true);
    data.Refresh();
    UpdateModel();
}

// Brings the model in line with the row's id and the registry on every frame, so a model
// registered late is picked up and one taken out of the registry disappears without any
// notification.
void CarrouselListItem::UpdateModel() {
    const std::optional<CarrouselItemData>& shown = data.get_Data();
    if (!shown) {
        DestroyModel();
        return;
    }
    // A row can be given new data while it shows a model. If modelKey is "a" and the new id is
    // "b", the old copy goes here and the copy for "b" can be made further down in the same call.
    if (modelKey.empty() || modelKey != shown->id) DestroyModel();
    engine::GameObject* prefab = NamedObjectRegistry::Find(shown->id);
    if (prefab == nullptr && model.get() != nullptr) {
        DestroyModel();
    } else if (prefab != nullptr && model.get() == nullptr) {
        auto* copy = engine::Object::Instantiate<engine::GameObject>(prefab);
        if (copy != nullptr) {
            copy->get_transform()->SetParent(get_transform(), false);
            copy->get_transform()->set_localPosition(engine::Vector3());
            model = copy;
            modelKey = shown->id;
            // A new copy has to be announced again, even if the row announced the previous one.
            readySent = false;
        }
    }
    if (VromiButton* select = data.selectButton.get()) {
        // A missing model blocks the row only when the registry holds others; with an empty
        // registry every gun can still be chosen.
        const bool blocked = prefab == nullptr && NamedObjectRegistry::HasAny();
        select->set_Disabled(blocked);
        ResourceUtils::SetActiveSafe(select->get_gameObject(), !blocked);
    }
    // The announcement waits until the row is selected. Scrolling away and back does not repeat it
    // while the same copy lives.
    if (!readySent && model.get() != nullptr && data.IsSelected()) {
        (void)VromiActionDispatch::SendAction(kModelReadyAction, get_gameObject(), {});
        readySent = true;
    }
}

void CarrouselListItem::DestroyModel() {
    // The copy is detached and switched off before Destroy, so it is out of the row at once even
    // if the engine removes it later; its replacement may be created in the same frame.
    if (engine::GameObject* copy = model.get()) {
        copy->get_transform()->SetParent(nullptr, false);
        copy->SetActive(false);
        engine::Object::Destroy(copy);
    }
    model = nullptr;
    modelKey.clear();
}

// ---------------------------------------------------------------------------
// pager

const bool CarrouselPager::registered = [] {
    engine::TypeRegistry::Register<CarrouselPager, ProviderListPager>("CarrouselPager")
        .Field("actionName", &CarrouselPager::actionName)
        .Field("send", &CarrouselPager::send)
        .Field("indicator", &CarrouselPager::indicator);
    return true;
}();

void CarrouselPager::Start() {
    // With the index at -1 no row numbered from 0 counts as selected.
    if (!send) set_Index(-1);
}

// A pager without a list is not busy, so its requests are carried out at once.
bool CarrouselPager::ListBusy() const {
    const BouncyScrollList* list = get_List();
    return list != nullptr && (list->IsTouching() || list->IsDragging());
}

void CarrouselPager::ScrollTo(int item) {
    if (BouncyScrollList* list = get_List()) list->ScrollToItem(item);
    // The index changes right away, not when the scrolling ends, so the target row counts as
    // selected from here on.
    set_Index(item);
}

void CarrouselPager::Update() {
    if (engine::GameObject* shown = indicator.get()) ResourceUtils::SetActiveSafe(shown, items.has_value() && !items->empty());
    // The request is emptied before it is carried out, so it runs once. Only the latest is kept:
    // if 3 and then 5 arrive during one drag, the list goes to 5.
    if (queued && !ListBusy()) ScrollTo(*std::exchange(queued, std::nullopt));
}

bool CarrouselPager::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    // The boxed value must be exactly an int; any other type, even another integer type, leaves
    // the action unhandled.
    const int* item = std::any_cast<int>(&data);
    if (!send || action != actionName || item == nullptr) return false;
    if (ListBusy())
        queued = *item;
    else
        ScrollTo(*item);
    return true;
}

ListPager::SnapAction CarrouselPager::GetSnapAction(int item) { return GetSelectAction(item); }

std::function<void()> CarrouselPager::GetSelectAction(int item) {
    // The flag is read when the function is made, so a later change of send does not affect
    // functions already handed out. The Ref lets a call made after the pager is gone do nothing.
    const bool sendAtCreation = send;
    engine::Ref<CarrouselPager> self(this);
    return [self, sendAtCreation, item] {
        CarrouselPager* pager = self.get();
        if (!sendAtCreation || pager == nullptr) return;
        // Set before the action goes out, so its handlers already find this entry selected.
        pager->set_Index(item);
        engine::Transform* parent = pager->get_transform()->get_parent();
        (void)VromiActionDispatch::SendAction(pager->actionName,
                                              parent != nullptr ? parent->get_gameObject() : pager->get_gameObject(),
                                              std::any(item));
    };
}

}  // namespace game
