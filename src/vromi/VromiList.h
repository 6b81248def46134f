#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiItemCatalog.h"
#include "vromi/VromiPersistentDataRef.h"

namespace game {

class VromiScrollList;

// A source of data items for lists and scanners: the items that match two filter strings.
class IVromiDataProvider {
public:
    virtual ~IVromiDataProvider() = default;
    // Sets `items` (left unset: no answer); the return value is not read by the lists.
    virtual bool Query(const std::string& filterA, const std::string& filterB, const std::any& context,
                       std::optional<std::vector<std::any>>& items) = 0;
};

// An item object's part that shows one data item.
class IVromiItemReceiver {
public:
    virtual ~IVromiItemReceiver() = default;
    virtual void SetItem(const std::any& item) = 0;
};

// The root of lists and scanners: which provider answers, with which filters,
// and a refresh that runs once by itself.
class VromiDataSource : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> providerObject;
    std::string providerName;
    std::string filterA;
    std::string filterB;
    std::any context;
    bool initialised = false;

    [[nodiscard]] virtual std::string FilterA() const { return filterA; }
    [[nodiscard]] virtual std::string FilterB() const { return filterB; }
    // Redo the query and show the result.
    virtual void Refresh() = 0;

    // `providerObject`, else the scene's first object named `providerName`.
    [[nodiscard]] engine::GameObject* GetProviderObject() const;
    [[nodiscard]] IVromiDataProvider* GetProvider() const;
    // None without a provider or before the provider answers.
    [[nodiscard]] std::optional<std::vector<std::any>> Query() const;
    // The first call refreshes; later calls do nothing.
    void InitOnce();

private:
    static const bool registered;
};

// A list of data items in the scroll list on the same object: one clone of the
// item template per item, each handed its item. Fed by code (SetItems) or by
// its provider (Refresh); selection follows the scroll list's data key.
class VromiList : public VromiDataSource {
public:
    static constexpr const char* kMenuPath = "Vromi List/List Directly Set By Code";
    engine::Ref<engine::GameObject> itemPrefab;
    // The item objects this list made, in order.
    std::vector<engine::Ref<engine::GameObject>> items;
    engine::Ref<VromiScrollList> scrollList;

    [[nodiscard]] VromiScrollList* get_ScrollList() const { return scrollList.get(); }
    // The scroll list's widget size; (0, 0) without a scroll list.
    [[nodiscard]] engine::Vector2 get_Size() const;
    // Takes the scroll list of the object; true when there is none.
    bool FindScrollList();
    void ClearItems() { items.clear(); }
    void Redraw() { Refresh(); }
    void Refresh() override;
    virtual void SetItems(const std::optional<std::vector<std::any>>& data);
    virtual void Populate(const std::optional<std::vector<std::any>>& data);
    virtual void OnBeforePopulate(const std::vector<std::any>&) {}
    virtual void SelectCurrent();
    engine::GameObject* CreateItem();
    // The receiver on the object gets the item; false without one.
    static bool SetItemOnObject(engine::GameObject* object, const std::any& item);

    void Awake() override { FindScrollList(); }
    void OnDisable() override { ClearItems(); }

protected:
    // How many data items the last population showed (with or without objects of its own).
    // SelectCurrent asks this rather than `items`: a re-use list makes no item objects
    // of its own, and counting them would leave it never selecting anything.
    [[nodiscard]] virtual std::size_t ShownCount() const { return items.size(); }

private:
    static const bool registered;
};

// A list whose filter strings follow two persistent keys; a change of either re-queries.
class VromiPersistentFilterList : public VromiList {
public:
    static constexpr const char* kMenuPath = "Vromi List/List From Persistent Filter";
    VromiPersistentDataRef filterARef;
    VromiPersistentDataRef filterBRef;
    std::string filterAKey;
    std::string filterBKey;
    std::string selectedIndexKey;

    [[nodiscard]] std::string FilterA() const override;
    [[nodiscard]] std::string FilterB() const override;
    // Stores the record's data value under selectedIndexKey.
    void OnEntrySelected(const VromiItemCatalog::Item& item);
    // The listener of both filter keys: a new filter value re-queries.
    void OnFilterChanged(const VromiPersistentDataRef::Value& value);
    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool registered;
    MulticastEvent<const VromiPersistentDataRef::Value&>::HandlerId listenerA = 0;
    MulticastEvent<const VromiPersistentDataRef::Value&>::HandlerId listenerB = 0;
};

// A list whose scroll list recycles pooled clones of the template for the items in view.
class VromiReuseList : public VromiList {
public:
    static constexpr const char* kMenuPath = "Vromi List/List Re-Use Items";
    void Awake() override;
    void Start() override { Refresh(); }
    void Populate(const std::optional<std::vector<std::any>>& data) override;
    void OnEntryNeedsItem(VromiItemCatalog::Item& item);

protected:
    // The data items of the last population, which its entries show.
    [[nodiscard]] std::size_t ShownCount() const override { return shownItems.size(); }

private:
    static const bool registered;
    std::vector<std::any> shownItems;
};

// A plain list of simple data.
class VromiSimpleDataList : public VromiList {
public:
    static constexpr const char* kMenuPath = "Vromi List/List Simple Data";

private:
    static const bool registered;
};

// Fills its scroll list with placeholders for layout work: empty spacers around clones of the template.
class VromiListSimulator : public VromiList {
public:
    static constexpr const char* kMenuPath = "Vromi List/List Simulator";
    static constexpr std::string_view kSpacerName = "ListSpacer";

    int leadingSpacers = 0;
    int trailingSpacers = 0;
    int itemCount = 0;

    void Refresh() override { SetItems(std::nullopt); }
    void Populate(const std::optional<std::vector<std::any>>& data) override;
    void Start() override { Refresh(); }

private:
    static const bool registered;
};

// A data source whose filter strings follow two persistent keys.
class VromiPersistentQuery : public VromiDataSource {
public:
    VromiPersistentDataRef filterARef;
    VromiPersistentDataRef filterBRef;
    std::string filterAKey;
    std::string filterBKey;

    [[nodiscard]] std::string FilterA() const override;
    [[nodiscard]] std::string FilterB() const override;
    // The listener of both filter keys: a new filter value re-queries.
    void OnFilterChanged(const VromiPersistentDataRef::Value& value);
    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool registered;
    MulticastEvent<const VromiPersistentDataRef::Value&>::HandlerId listenerA = 0;
    MulticastEvent<const VromiPersistentDataRef::Value&>::HandlerId listenerB = 0;
};

// Mirrors its provider's first item (or nothing) into a persistent key and
// sends an action when the result turns from empty to found or back; may
// repeat the query on an interval.
class VromiDataScanner : public VromiPersistentQuery {
public:
    static constexpr const char* kMenuPath = "Vromi Data/Data Scanner Repeat To Persistent Data";
    // The last result.
    enum VromiScanState { NoneYet = 0, Empty = 1, Found = 2 };

    bool repeat = false;
    float interval = 0.0f;
    std::string targetKey;
    bool removeOnDisable = true;
    std::string emptyAction;
    std::string foundAction;
    int state = NoneYet;

    void Refresh() override { Scan(); }
    void Scan();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static const bool registered;
    void SetState(int newState);
    bool repeating = false;
    float untilNextScan = 0.0f;
};

}  // namespace game
