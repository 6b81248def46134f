#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/MulticastEvent.h"
#include "core/IInputFilter.h"
#include "engine/MonoBehaviour.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "screens/TouchInputController.h"
#include "vromi/VromiInputFilter.h"
#include "vromi/VromiWidget.h"

namespace game {

class ListPager;
class VromiElementBase;

// Told when its item view is hidden.
class IListItemViewListener {
public:
    virtual ~IListItemViewListener() = default;
    virtual void OnViewHidden() = 0;
};

// Shows the visible part of a list's content and its page; empty here.
class ScrollListIndicator : public engine::MonoBehaviour {
public:
    virtual void ShowRange(float start, float end) { (void)start, (void)end; }
    virtual void ShowPage(int page, int count) { (void)page, (void)count; }

private:
    static const bool registered;
};

// One clone of an item prefab.
class ListItemView {
public:
    engine::Ref<engine::GameObject> gameObject;
    int index = -1;
    // The prefab's widget size; 256 x 256 without a widget.
    engine::Vector2 size{256.0f, 256.0f};
    VromiElementBase* dataComponent = nullptr;
    IListItemViewListener* hideListener = nullptr;
    bool used = false;

    [[nodiscard]] engine::Rect GetWorldRect() const;
    void SetVisible(bool value);
    [[nodiscard]] bool get_Visible() const { return visible; }

private:
    bool visible = false;
};

// Item views by prefab name, reused as the list scrolls.
class ListItemViewPool {
public:
    ListItemView& Acquire(engine::GameObject* prefab);
    ListItemView& Create(engine::GameObject* prefab);
    ListItemView& PeekFirst(engine::GameObject* prefab);
    void ClearMarks();
    void ReleaseAll();
    void DestroyAll();

private:
    std::unordered_map<std::string, std::vector<std::unique_ptr<ListItemView>>> views;
};

// The game's scrolling list: the items of its source (a ListPager on the same
// object) as one row or column of pooled item views, scrolled by a touch drag
// controller, optionally repeating endlessly, snapping to items or pages and
// reporting the selected item.
class BouncyScrollList : public VromiWidget, public IInputFilter {
public:
    static constexpr const char* kMenuPath = "Vromi List/Bouncy Scroll List";
    static constexpr const char* ListContentName = "ListContent";

    // settings
    int orientation = 1;  // 1 horizontal, 0 vertical
    float contentDepth = 0.0f;
    bool alignToStart = true;
    bool recycleViews = true;
    bool refreshSelection = false;
    float dragThreshold = 12.0f;
    // The content object the list makes gets a VromiRenderQueueApplier, so the
    // item views draw in one queue above the list's own widgets.
    bool addContentComponent = false;
    // The list stretches its right (top) edge to this object's x (y).
    engine::Ref<engine::Component> rightAnchor;
    engine::Ref<engine::Component> topAnchor;
    engine::Ref<ScrollListIndicator> indicator;
    bool acceptAllTouches = false;
    bool wrap = false;
    int snapMode = 0;  // 0 none, 1 per item, 2 per page
    bool rebuildPending = false;
    float inputDelay = 0.0f;

    // building
    // Asks the source for its items again and lays the list out anew.
    void Rebuild(const std::any& data);
    void ScrollToItem(int item);
    void EnsureItemVisible(int item, bool jump);
    void SnapTo(int item);
    void ResetCurrentSnap();

    // selection
    [[nodiscard]] int get_SelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int item);
    // Forgets the remembered selection (-1), so the next rebuild takes the source's start.
    void ResetFocus() { selectedIndex = -1; }
    [[nodiscard]] MulticastEvent<int>& get_SelectionChanged() { return selectionChanged; }
    [[nodiscard]] MulticastEvent<engine::GameObject*, int>& get_ItemFilled() { return itemFilled; }

    // queries
    [[nodiscard]] bool IsTouching() const { return controller && controller->IsTouching(); }
    [[nodiscard]] bool IsDragging() const { return controller && controller->IsDragging(); }
    [[nodiscard]] TouchInputController* get_Controller() const { return controller.get(); }
    [[nodiscard]] engine::GameObject* get_Content() const { return content.get(); }
    [[nodiscard]] float GetItemSize(int item);
    [[nodiscard]] float GetViewLength() const;
    [[nodiscard]] float GetAxisMinimum() const;
    [[nodiscard]] float GetAxisMaximum() const;
    [[nodiscard]] engine::Vector2 AxisVector(float value) const;
    [[nodiscard]] float PickAxis(float horizontalValue, float verticalValue) const;
    // Into 0..total length by whole lengths when wrapping; a zero length leaves it.
    [[nodiscard]] float WrapValue(float value) const;
    [[nodiscard]] int FirstVisibleIndex(float scroll) const;
    [[nodiscard]] bool HasActiveView(int item) const;
    [[nodiscard]] float get_TotalLength() const { return totalLength; }
    [[nodiscard]] float get_ContentOrigin() const { return contentOrigin; }
    [[nodiscard]] const std::vector<float>& get_ItemOffsets() const { return itemOffsets; }
    [[nodiscard]] const std::vector<ListItemView*>& get_ActiveViews() const { return activeViews; }
    [[nodiscard]] int GetItemCount() const;

    static void AttachChild(engine::GameObject* parent, engine::GameObject* child);
    // Whole views, plus one for a last page of at least 2 % of a view.
    [[nodiscard]] static int PageCount(float totalLength, float viewLength);

    // messages and input
    void Start() override;
    void Update() override;
    [[nodiscard]] int GetInputMode() const override { return 2; }
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;
    // The router's filter question: the touch concerns the list when it hit the
    // list's object or the record already tracks the list.
    void FilterInput(InputTrackingRecord& record, engine::GameObject* target, InputResponse& response) override;
    [[nodiscard]] VromiInputFilter& get_InputFilter() { return inputFilter; }

protected:
    void OnInitialize() override;
    // The widget's mesh hook: the list has no mesh of its own.
    void Rebuild() override {}

private:
    static const bool registered;

    void FrameStep();
    // True when an anchor moved an edge.
    bool FitToAnchors();
    void FindSource();
    void Relayout();
    float ComputeOffsets();
    void SetupSnapPoints();
    [[nodiscard]] std::shared_ptr<std::vector<ScrollSnapPoint>> BuildItemSnapPoints();
    [[nodiscard]] std::shared_ptr<std::vector<ScrollSnapPoint>> BuildPageSnapPoints();
    void StepScroll();
    void ApplyScroll(const engine::Vector2& offset);
    void PlaceItem(int item, float repeatOffset);
    // The first active view showing `item` not yet used this pass, now marked used; null without one.
    ListItemView* FindActiveView(int item);
    void FillView(ListItemView& view, int item);
    void HandleTap(const engine::Vector2& worldPoint);
    void UpdateIndicator();
    [[nodiscard]] engine::Rect GetWorldRect() const;
    [[nodiscard]] float AxisOf(const engine::Vector2& value) const { return PickAxis(value.x, value.y); }

    VromiInputFilter inputFilter;
    std::unique_ptr<ListItemViewPool> pool;
    engine::Ref<ListPager> source;
    std::optional<engine::Vector2> lastOffset;
    float contentOrigin = 0.0f;
    std::unique_ptr<TouchInputController> controller;
    engine::Ref<engine::GameObject> content;
    float totalLength = 0.0f;
    std::vector<float> itemOffsets;
    std::vector<ListItemView*> activeViews;
    bool laidOut = false;
    int selectedIndex = -1;
    float lastRangeStart = -1.0f;
    float lastRangeEnd = -1.0f;
    MulticastEvent<int> selectionChanged;
    MulticastEvent<engine::GameObject*, int> itemFilled;
};

}  // namespace game
