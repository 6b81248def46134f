#pragma once

#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/BundleItemLayout.h"

namespace game {

class MissionStats;
class StoreItemDefinition;

// Shows for a few seconds the store item that a hit on an actor has just
// yielded, and records the item among the mission's collected items. Opened
// from a prefab by Show; the prefab's root carries the popup.
class ItemFoundPopup : public MonoSingleton<ItemFoundPopup> {
public:
    static constexpr const char* kPrefabPath = "UI/ItemFoundPopup";
    static constexpr float kDefaultLifetime = 5.0f;

    // Loads the prefab ahead of the first find (the mission set-up calls it).
    static void Preload();
    // Records the item and opens a popup for it. An id that names no store
    // item is logged and not recorded; the popup then opens with its empty look.
    static void Show(const std::string& itemId);
    // Records the item only, for a find while a popup already shows.
    static void NoteFind(const std::string& itemId);
    // The ids noted and shown since the last ClearFinds, in order.
    [[nodiscard]] static const std::vector<std::string>& get_Finds() { return finds; }
    [[nodiscard]] static const std::vector<std::string>& get_Shown() { return shown; }
    static void ClearFinds();

    // Notes the id and appends its store item to the stats (when given); an id
    // that names no store item is logged and appends nothing. The item, or null.
    static StoreItemDefinition* RecordFind(const std::string& itemId, MissionStats* stats);

    // Null hides the empty object; an item shows its bundle contents in the item list.
    void SetItem(StoreItemDefinition* item);
    [[nodiscard]] StoreItemDefinition* get_Item() const { return item; }
    [[nodiscard]] const std::vector<StoreItemDefinition*>& get_ListedItems() const { return listedItems; }
    [[nodiscard]] float get_Lifetime() const { return lifetime; }
    [[nodiscard]] BundleItemLayout* get_ItemList() const;
    void set_ItemList(BundleItemLayout* layout);

    // Counts the lifetime down on scaled time; the popup's object goes at 0.
    void Update() override;

private:
    static const bool registered;
    // RecordFind into the running mission's stats.
    static StoreItemDefinition* Record(const std::string& itemId);

    float lifetime = kDefaultLifetime;
    engine::Ref<engine::GameObject> emptyObject;
    engine::Ref<BundleItemLayout> itemList;
    StoreItemDefinition* item = nullptr;
    std::vector<StoreItemDefinition*> listedItems;
    static inline std::vector<std::string> finds;
    static inline std::vector<std::string> shown;
};

}  // namespace game
