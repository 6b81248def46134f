#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/InputManager.h"
#include "core/MulticastEvent.h"
#include "core/InputTarget.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "core/IInputFilter.h"
#include "vromi/VromiInputFilter.h"
#include "vromi/VromiItemCatalog.h"
#include "vromi/VromiScrollMotion.h"
#include "vromi/VromiWidget.h"

namespace game {

// A widget that shows a scrollable set of positioned items inside its
// rectangle. Item objects live under a generated container whose local
// position is the scroll position; items outside the rectangle are hidden and,
// with pooling, give their objects back to a pool per run-time type of their
// key (an item coming into view takes one from the pool or clones the type's
// prefab). Touches scroll the list through its scroll motion; a release that
// did not scroll selects the touched item, which is published to the
// persistent data cache and as an action.
class VromiScrollList : public VromiWidget, public IInputFilter {
public:
    static constexpr const char* kMenuPath = "Vromi/ScrollList";
    using Item = VromiItemCatalog::Item;
    // Phase 2: a drag step, which a filter may change (a dead zone zeroes small ones).
    using ScrollDragFilter = std::function<void(int phase, engine::Vector2& delta)>;
    using ScrollPositionFilter = std::function<void(engine::Vector2& position)>;
    using ScrollItemEvent = std::function<void(Item& item)>;
    // Scroll states handed to the velocity hooks: free (released or resting), or held by a finger.
    enum ScrollState { Free = 1, Held = 2 };
    using VelocityHook = std::function<void(int state, engine::Vector2& velocity)>;

    static constexpr int kDragPhase = 2;
    static constexpr std::string_view kContainerName = "ScrollContainer";
    static constexpr std::string_view kCloneNamePrefix = "ScrollItem";
    static constexpr std::string_view kDefaultSelectSound = "ListSelect";

    VromiScrollList();
    ~VromiScrollList() override;

    // items
    Item* AddItem(engine::GameObject* object, int tag, std::any key, bool updateVisibility,
                  const engine::Vector2& position);
    Item* AddItem(engine::GameObject* object, int tag, std::any key, const engine::Vector2& position) {
        return AddItem(object, tag, std::move(key), true, position);
    }
    Item* AddItem(engine::GameObject* object, const engine::Vector2& position) {
        return AddItem(object, 0, {}, true, position);
    }
    // One item per object; nothing when the two lengths differ.
    void AddItems(const std::vector<engine::GameObject*>& objects, const std::vector<engine::Vector2>& positions);
    void RemoveItem(Item* item);
    void Clear();
    // Every record the list holds.
    [[nodiscard]] VromiItemCatalog& get_Catalog() { return items; }
    // The items the list's own logic sees (through itemsProvider when set).
    [[nodiscard]] std::vector<Item*> GetItems();
    // Through itemAccessor when set; null out of range.
    [[nodiscard]] Item* GetItem(int index);
    // Through itemCounter when set.
    [[nodiscard]] int GetItemCount() const;
    // Without pass-through, selects the buttons under the item at the index and
    // deselects every other item's; then re-applies the layout.
    virtual void RefreshItem(int index);

    // pooling by the key's run-time type
    void RegisterPrefab(std::type_index type, engine::GameObject* prefab);
    void UnregisterPrefab(std::type_index type);
    virtual void AttachItem(Item& item);
    void ReleaseItem(Item& item);
    [[nodiscard]] engine::GameObject* GetItemObject(std::type_index type);
    [[nodiscard]] int GetPoolSize(std::type_index type) const;
    [[nodiscard]] bool get_Pooling() const { return pooling; }
    void set_Pooling(bool value) { pooling = value; }

    // scrolling
    [[nodiscard]] const engine::Vector2& get_ScrollPosition() const { return scrollPosition; }
    void SetScrollPosition(const engine::Vector2& position);
    void set_ScrollPosition(const engine::Vector2& position) { SetScrollPosition(position); }
    [[nodiscard]] float get_ContentHeight() const { return contentHeight; }
    void set_ContentHeight(float value);
    [[nodiscard]] float get_ContentWidth() const { return contentWidth; }
    void set_ContentWidth(float value);
    void ResetScroll();
    void ScrollTo(const Item& item, float time);
    void ScrollToItem(int index, bool skip);
    [[nodiscard]] int FindNearestItemIndex() const;
    [[nodiscard]] bool IsScrolling() const { return scroller != nullptr && scroller->IsMoving(); }
    [[nodiscard]] VromiScrollMotion* get_Scroller() const { return scroller.get(); }
    [[nodiscard]] engine::GameObject* get_Container() const { return container.get(); }
    // While set, the list reacts only to touches that hit this object (and never scrolls).
    [[nodiscard]] engine::GameObject* get_ExclusiveObject() const { return exclusiveObject.get(); }
    void set_ExclusiveObject(engine::GameObject* value) { exclusiveObject = value; }
    void EnsureScroller();
    void EnsureContainer();

    // selection
    void SelectItem(int index, bool byTouch = false);
    void SelectFromData(int index);

    // input
    [[nodiscard]] int GetInputMode() const override { return 2; }
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;
    // The router's filter question for a target under the list: inputFilter's
    // answer for the list's object (Handled when the list itself is hit or already
    // took the touch, else Unhandled).
    void FilterInput(InputTrackingRecord& record, engine::GameObject* target, InputResponse& response) override;
    [[nodiscard]] VromiInputFilter& get_InputFilter() { return inputFilter; }
    [[nodiscard]] int DefaultColliderKind() const override { return ColliderBox; }

    // messages
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // settings
    float friction = 0.9f;
    float scrollerFactor = 0.5f;
    bool scrollerFlag = false;
    float scrollerValueA = 0.0f;
    float scrollerValueB = 0.0f;
    float scrollerValueC = 3.0f;
    float containerDepth = 100.0f;
    bool itemsFlag = false;
    bool snapToItem = false;
    engine::Vector2 scrollOrigin{0.0f, 0.0f};
    float contentHeight = 0.0f;
    float contentWidth = 0.0f;
    std::string selectAction;
    std::string selectSound{kDefaultSelectSound};
    std::string selectedDataKey;
    std::string selectedIndexKey;
    std::string selectMessage;
    // 0: a release over no item clears the selection; 1: it does not; 2: as 1, and touches are not consumed.
    int selectionMode = 1;
    int passThrough = 0;
    int scrollerMode = 0;

    // state
    int touchedIndex = -1;
    bool dragging = false;
    engine::Ref<engine::GameObject> exclusiveObject;
    std::function<void()> onCleared;
    std::function<void(engine::GameObject*)> onItemVisible;
    std::vector<ScrollDragFilter> dragFilter;
    ScrollPositionFilter positionFilter;
    // Raised with the item after it got an object.
    MulticastEvent<Item&> onItemAttached;
    MulticastEvent<Item&>::HandlerId add_ItemAttached(ScrollItemEvent handler) {
        return onItemAttached.Add(std::move(handler));
    }
    bool remove_ItemAttached(MulticastEvent<Item&>::HandlerId id) { return onItemAttached.Remove(id); }
    // Called after every change of the scroll position.
    std::vector<std::function<void()>> onScrollMoved;
    // May change the scroll velocity each frame before it is applied.
    std::vector<VelocityHook> velocityHooks;
    std::function<std::vector<Item*>(VromiItemCatalog&)> itemsProvider;
    std::function<Item*(VromiItemCatalog&, int)> itemAccessor;
    std::function<int(const VromiItemCatalog&)> itemCounter;
    bool pooling = false;
    int cloneCounter = 0;

protected:
    // Lays the items out (nothing here), then re-applies the scroll position:
    // places the container and runs the visibility pass.
    void OnRefresh() override;
    virtual void ArrangeItems() {}
    void OnInitialize() override { EnsureScroller(); }

private:
    static const bool registered;

    [[nodiscard]] bool IsOutside(const Item& item) const;
    void UpdateVisibility();
    void OnDrag(const InputEvent& event);
    void EndDrag();
    // Gives the input focus back when the list holds it.
    void ReleaseFocus();
    // With pass-through: sends an event of `kind` at the event's position and
    // id to the objects the press hit under the list (the list's own excluded),
    // as a child of `record` when there is one, else straight through the crawler.
    void Forward(int kind, const InputEvent& event, InputTrackingRecord* record);

    std::unique_ptr<VromiScrollMotion> scroller;
    engine::Ref<engine::GameObject> container;
    engine::Vector2 scrollPosition{0.0f, 0.0f};
    bool layoutDirty = false;
    bool scrollerReady = false;
    VromiItemCatalog items;
    VromiInputFilter inputFilter;
    std::map<std::type_index, engine::Ref<engine::GameObject>> prefabs;
    std::map<std::type_index, std::vector<engine::Ref<engine::GameObject>>> pools;
    int touchId = -1;
    bool tracking = false;
    std::vector<InputTarget> forwardTargets;
    InputManager::HandlerId dragHandler{};
};

}  // namespace game
