#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class BouncyScrollList;
class IVromiItemProvider;

// The item source of a scrolling list, on the list's own object: the items,
// the prefab of each, the item to start at, which items a tap may select and
// the action of each snap point. Screens page a list through its index and
// BouncyScrollList::Rebuild.
class ListPager : public engine::MonoBehaviour {
public:
    using SnapAction = std::function<void()>;

    int startIndex = 0;
    int index = 0;

    [[nodiscard]] virtual engine::GameObject* GetItemPrefab(int item) = 0;
    // Fetches the items again; `data` is what the list's rebuild was given.
    virtual void Refresh(const std::any& data) = 0;
    [[nodiscard]] virtual int get_Count() const = 0;
    [[nodiscard]] virtual std::any GetItem(int item) const = 0;
    [[nodiscard]] virtual int get_StartIndex() const { return startIndex; }
    virtual void set_StartIndex(int value) { startIndex = value; }
    [[nodiscard]] virtual bool IsSelectable(int) const { return false; }
    // Each filled view, with its data component (may be null).
    virtual void ConfigureItemView(engine::Component*, int) {}
    // An item index with item snapping, a page number with page snapping.
    [[nodiscard]] virtual SnapAction GetSnapAction(int) { return nullptr; }

    [[nodiscard]] BouncyScrollList* get_List() const { return list.get(); }
    void set_List(BouncyScrollList* value);
    [[nodiscard]] int get_Index() const { return index; }
    void set_Index(int value) { index = value; }
    // Pages to the item: the index now, and the start of the next rebuild.
    void ShowIndex(int value) {
        index = value;
        set_StartIndex(value);
    }

private:
    static const bool registered;
    engine::Ref<BouncyScrollList> list;
};

// A source whose items come from an item provider; one prefab for all.
class ProviderListPager : public ListPager {
public:
    engine::Ref<engine::GameObject> defaultPrefab;
    // Null: the pager's own object.
    engine::Ref<engine::GameObject> providerObject;
    // Empty: the rebuild data when it is text.
    std::string providerKey;

    engine::GameObject* GetItemPrefab(int) override { return defaultPrefab.get(); }
    void Refresh(const std::any& data) override;
    [[nodiscard]] int get_Count() const override { return items ? static_cast<int>(items->size()) : 0; }
    [[nodiscard]] std::any GetItem(int item) const override;
    // Refreshed with no data first when there are none yet.
    [[nodiscard]] const std::vector<std::any>& GetItems();

protected:
    [[nodiscard]] IVromiItemProvider* FindProvider() const;
    std::optional<std::vector<std::any>> items;

private:
    static const bool registered;
};

// Store rows: a listing with a store item, or a store item, gets the store item
// prefab; a listing of a group and anything else the default prefab. It takes
// its items as the provider source does.
class StoreListPager : public ProviderListPager {
public:
    engine::Ref<engine::GameObject> storeItemPrefab;

    engine::GameObject* GetItemPrefab(int item) override;

private:
    static const bool registered;
};

// Object pairs get the pair prefab, anything else the default prefab.
class PairListPager : public ProviderListPager {
public:
    engine::Ref<engine::GameObject> pairPrefab;

    engine::GameObject* GetItemPrefab(int item) override;

private:
    static const bool registered;
};

}  // namespace game
