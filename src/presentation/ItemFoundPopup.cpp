/*
 * Records items found during a mission and shows a popup for them. Show and NoteFind both pass
 * through Record, which picks the running mission's stats, to RecordFind, which notes the id and
 * appends the store item. Show then instantiates the prefab and gives the item to SetItem, after
 * which Update runs the popup's time down. The lists of finds and shown ids are static, so they
 * outlive each popup until ClearFinds.
 */
#include "presentation/ItemFoundPopup.h"

#include "app/AppRoot.h"
#include "core/DebugLog.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"

namespace game {

const bool ItemFoundPopup::registered = [] {
    engine::TypeRegistry::Register<ItemFoundPopup, engine::MonoBehaviour>("ItemFoundPopup")
        .Field("lifetime", &ItemFoundPopup::lifetime)
        .Field("emptyObject", &ItemFoundPopup::emptyObject)
        .Field("itemList", &ItemFoundPopup::itemList);
    return true;
}();

// The result is dropped on purpose; Show loads the same path again when it needs the prefab.
void ItemFoundPopup::Preload() { (void)engine::Resources::Load(kPrefabPath); }

StoreItemDefinition* ItemFoundPopup::RecordFind(const std::string& itemId, MissionStats* stats) {
    StoreItemDefinition* found =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(itemId, false) : nullptr;
    // Noted before the lookup result is checked, so the finds can outnumber the collected items:
    // one valid and one unknown id give two finds but one collected item.
    finds.push_back(itemId);
    if (found == nullptr) {
        // Result screens and analytics walk the collected items: a null must not reach them.
        DebugLog::LogError("Found item '" + itemId + "' is no store item; it is not recorded.");
        return nullptr;
    }
    if (stats != nullptr) stats->collectedItems.push_back(found);
    return found;
}

StoreItemDefinition* ItemFoundPopup::Record(const std::string& itemId) {
    const MissionSession* session = AppRoot::FindMissionSession();
    // Without a running session the id is still noted; only the stats are left out.
    return RecordFind(itemId, session != nullptr ? session->get_Stats() : nullptr);
}

void ItemFoundPopup::NoteFind(const std::string& itemId) {
    if (itemId.empty()) return;
    (void)Record(itemId);
}

void ItemFoundPopup::Show(const std::string& itemId) {
    // Recording comes before any prefab work, so the find counts even if the popup cannot be
    // opened.
    StoreItemDefinition* found = Record(itemId);
    shown.push_back(itemId);
    auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefabPath);
    if (prefab == nullptr) return;
    auto* instance = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    if (instance == nullptr) return;
    ItemFoundPopup* popup = instance->GetComponent<ItemFoundPopup>();
    // A popup added here has the default lifetime and no object references, which is why SetItem
    // checks both before use.
    if (popup == nullptr) popup = instance->AddComponent<ItemFoundPopup>();
    popup->SetItem(found);
}

void ItemFoundPopup::ClearFinds() {
    finds.clear();
    shown.clear();
}

void ItemFoundPopup::SetItem(StoreItemDefinition* value) {
    item = value;
    if (item == nullptr) {
        if (emptyObject) emptyObject->SetActive(false);
        listedItems.clear();
        return;
    }
    listedItems = item->GetBundleItems();
    if (BundleItemLayout* layout = itemList.get()) {
        // Fill receives a pointer to a copy, so listedItems keeps its contents whatever the layout
        // does to the vector.
        std::vector<StoreItemDefinition*> items = listedItems;
        layout->Fill(&items, false, false);
    }
}

BundleItemLayout* ItemFoundPopup::get_ItemList() const { return itemList.get(); }
void ItemFoundPopup::set_ItemList(BundleItemLayout* layout) { itemList = layout; }

void ItemFoundPopup::Update() {
    // At half time scale the default 5 seconds last 10 real seconds; at scale 0 the popup stays.
    lifetime -= engine::Time::get_deltaTime();
    if (lifetime <= 0.0f) engine::Object::Destroy(get_gameObject());
}

}  // namespace game
