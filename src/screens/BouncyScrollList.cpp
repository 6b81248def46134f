/*
 * Lays the items of a ListPager out along one axis, scrolls them with a TouchInputController and
 * shows them in pooled views. Rebuild refreshes the source, and Relayout turns item sizes into
 * offsets, scroll limits and snap points. On later frames FrameStep calls StepScroll, which turns
 * the controller's position into an offset; ApplyScroll then moves the content and has PlaceItem
 * reuse or acquire views. Offsets must match the source's items before anything is placed.
 * Orientation 1 runs along x, other values run down along y.
 */
#include "screens/BouncyScrollList.h"

#include <algorithm>
#include <cmath>

#include "core/InputManager.h"
#include "core/InputTrackingRecord.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "screens/ListPager.h"
#include "services/GameClock.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiRenderQueueApplier.h"

namespace game {

const bool ScrollListIndicator::registered = [] {
    engine::TypeRegistry::Register<ScrollListIndicator, engine::MonoBehaviour>("ScrollListIndicator");
    return true;
}();

const bool BouncyScrollList::registered = [] {
    engine::TypeRegistry::Register<BouncyScrollList, VromiWidget>("BouncyScrollList")
        .Field("orientation", &BouncyScrollList::orientation)
        .Field("contentDepth", &BouncyScrollList::contentDepth)
        .Field("alignToStart", &BouncyScrollList::alignToStart)
        .Field("recycleViews", &BouncyScrollList::recycleViews)
        .Field("refreshSelection", &BouncyScrollList::refreshSelection)
        .Field("dragThreshold", &BouncyScrollList::dragThreshold)
        .Field("addContentComponent", &BouncyScrollList::addContentComponent)
        .Field("rightAnchor", &BouncyScrollList::rightAnchor)
        .Field("topAnchor", &BouncyScrollList::topAnchor)
        .Field("indicator", &BouncyScrollList::indicator)
        .Field("acceptAllTouches", &BouncyScrollList::acceptAllTouches)
        .Field("wrap", &BouncyScrollList::wrap)
        .Field("snapMode", &BouncyScrollList::snapMode);
    return true;
}();

// ---------------------------------------------------------------------------
// Views and their pool.

engine::Rect ListItemView::GetWorldRect() const {
    // The transform marks the centre of the view, so half the size is taken off on each axis. A
    // view whose object is gone gives a default rectangle.
    engine::GameObject* object = gameObject.get();
    if (object == nullptr) return {};
    const engine::Vector3 centre = object->get_transform()->get_position();
    return {centre.x - size.x / 2.0f, centre.y - size.y / 2.0f, size.x, size.y};
}

void ListItemView::SetVisible(bool value) {
    engine::GameObject* object = gameObject.get();
    if (object == nullptr) return;
    // The listener hears only of a change from visible to hidden, and before the object is
    // deactivated. Hiding a hidden view again stays silent.
    if (hideListener != nullptr && !value && visible != value) hideListener->OnViewHidden();
    object->SetActive(value);
    visible = value;
}

// Views are grouped by prefab name, so prefabs of the same name share a group. A view is free only
// if it is unmarked, alive and inactive. The inactive test matters because ClearMarks also unmarks
// views that still show an item; without it such a view could be handed out for a second one.
ListItemView& ListItemViewPool::Acquire(engine::GameObject* prefab) {
    const auto found = views.find(prefab->get_name());
    if (found != views.end())
        for (const auto& view : found->second)
            if (!view->used && view->gameObject && !view->gameObject->get_activeSelf()) {
                view->used = true;
                return *view;
            }
    ListItemView& view = Create(prefab);
    view.used = true;
    return view;
}

ListItemView& ListItemViewPool::Create(engine::GameObject* prefab) {
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    if (clone == nullptr) throw engine::InvalidCastException("A list item prefab must clone into a game object");
    auto view = std::make_unique<ListItemView>();
    view->gameObject = clone;
    // Hidden before the listener is looked up, so creating a view sends no hidden message.
    view->SetVisible(false);
    view->dataComponent = clone->GetComponent<VromiElementBase>();
    // The first component that implements the listener interface is taken; later ones are not
    // told.
    for (int i = 0; i < clone->get_componentCount(); ++i)
        if (auto* listener = dynamic_cast<IListItemViewListener*>(clone->GetComponentAtIndex(i))) {
            view->hideListener = listener;
            break;
        }
    if (const auto* widget = clone->GetComponent<VromiWidget>()) view->size = widget->get_Size();
    auto& list = views[prefab->get_name()];
    // The group stores unique_ptr elements, so a view's address stays the same when the vector
    // grows. The active list relies on this, as it keeps plain pointers.
    list.push_back(std::move(view));
    return *list.back();
}

// Supplies a view for measuring without marking it used. One created here stays in the pool, where
// a later Acquire can take it. Sizes are therefore per prefab, not per item.
ListItemView& ListItemViewPool::PeekFirst(engine::GameObject* prefab) {
    const auto found = views.find(prefab->get_name());
    if (found != views.end() && !found->second.empty()) return *found->second.front();
    return Create(prefab);
}

void ListItemViewPool::ClearMarks() {
    for (auto& [name, list] : views)
        for (auto& view : list) view->used = false;
}

// Hides and detaches the views but keeps them for reuse. The caller must empty its own list of
// active views as well, as Relayout does.
void ListItemViewPool::ReleaseAll() {
    for (auto& [name, list] : views)
        for (auto& view : list) {
            view->index = -1;
            view->SetVisible(false);
            if (engine::GameObject* object = view->gameObject.get()) object->get_transform()->set_parent(nullptr);
        }
}

// All ListItemView pointers handed out earlier are invalid after this. Rebuild goes on to
// Relayout, which clears the active list before placing again.
void ListItemViewPool::DestroyAll() {
    for (auto& [name, list] : views)
        for (auto& view : list)
            if (engine::GameObject* object = view->gameObject.get()) engine::Object::DestroyImmediate(object);
    views.clear();
}

// ---------------------------------------------------------------------------
// Life.

void BouncyScrollList::OnInitialize() {
    VromiWidget::OnInitialize();
    // A wrapped list repeats its items without end, and the placing loop stops at the edge of the
    // view only when views are recycled. Without this line that loop would not finish.
    if (wrap) recycleViews = true;
    try {
        controller = std::make_unique<TouchInputController>();
    } catch (const engine::InvalidOperationException& failure) {
        engine::Debug::LogError(std::string("List '") + get_gameObject()->get_name() + "' cannot scroll: " +
                                failure.what());
        // The list stays without a controller. StepScroll then returns early, so no items are
        // placed, and the other methods test for the missing controller.
        return;
    }
    controller->set_OnTap([this](const engine::Vector2& point) { HandleTap(point); });
    controller->SetDragThreshold(dragThreshold);
    controller->set_Wrap(wrap);
    // Locks the axis across the list, so a drag moves it only along its own direction.
    if (orientation == 1) controller->set_LockVertical(true);
    else controller->set_LockHorizontal(true);
}

void BouncyScrollList::Start() {
    VromiWidget::Start();
    if (!engine::Application::get_isPlaying()) return;
    (void)FitToAnchors();
    // A content child that already exists is used as it stands; contentDepth and the render queue
    // component apply only to one created here.
    content = SceneObjectUtils::FindChild(*get_gameObject(), ListContentName);
    if (content == nullptr) {
        engine::GameObject* made = engine::GameObject::Create(ListContentName);
        AttachChild(get_gameObject(), made);
        made->get_transform()->set_localPosition({0.0f, 0.0f, contentDepth});
        if (addContentComponent && made->GetComponent<VromiRenderQueueApplier>() == nullptr)
            (void)made->AddComponent<VromiRenderQueueApplier>();
        content = made;
    }
    // Builds and places the items now, so the list need not wait for its first Update.
    FrameStep();
}

bool BouncyScrollList::FitToAnchors() {
    bool changed = false;
    engine::Transform* transform = get_transform();
    if (engine::Component* anchor = rightAnchor.get()) {
        const engine::Vector3 position = transform->get_position();
        // The distance from the list's right edge to the anchor. With the centre at 0, a width of
        // 4 and the anchor at 3, the gap is 1: the width becomes 5 and the centre 0.5, so the left
        // edge stays at -2.
        const float gap = anchor->get_transform()->get_position().x - (position.x + get_Size().x / 2.0f);
        if (gap != 0.0f) {
            set_Size({get_Size().x + gap, get_Size().y});
            transform->set_position({position.x + gap / 2.0f, position.y, position.z});
            changed = true;
        }
    }
    if (engine::Component* anchor = topAnchor.get()) {
        // Read again because the right anchor may just have moved the list.
        const engine::Vector3 position = transform->get_position();
        const float gap = anchor->get_transform()->get_position().y - (position.y + get_Size().y / 2.0f);
        if (gap != 0.0f) {
            set_Size({get_Size().x, get_Size().y + gap});
            transform->set_position({position.x, position.y + gap / 2.0f, position.z});
            changed = true;
        }
    }
    return changed;
}

void BouncyScrollList::Update() {
    if (engine::Application::get_isPlaying()) FrameStep();
}

void BouncyScrollList::FrameStep() {
    // Covers a source not yet found and items that appeared before any offsets were computed. The
    // search is repeated each frame until it succeeds. Rebuild steps the scroll itself, so the
    // frame can end here.
    if (source == nullptr || (itemOffsets.empty() && source->get_Count() > 0)) {
        Rebuild(std::any());
        return;
    }
    if (controller) {
        // Input stays off while the delay runs, including the frame in which it reaches zero; the
        // next frame turns it on.
        if (inputDelay > 0.0f) {
            inputDelay = std::max(0.0f, inputDelay - engine::Time::get_deltaTime());
            controller->set_Enabled(false);
        } else {
            controller->set_Enabled(true);
        }
    }
    StepScroll();
    if (rebuildPending) {
        // Cleared before the rebuild, so a request made during it is kept for the next frame.
        rebuildPending = false;
        Rebuild(std::any());
    }
    UpdateIndicator();
}

void BouncyScrollList::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    // Unless all touches are accepted, only the touch with id 0 can scroll the list.
    if (!acceptAllTouches && record.get_Event().get_Id() != 0) {
        response = InputResponse::Blocked;
        return;
    }
    if (controller) (void)controller->HandleInput(record.get_Event());
    VromiWidget::HandleInput(record, response);
}

void BouncyScrollList::FilterInput(InputTrackingRecord& record, engine::GameObject* target, InputResponse& response) {
    inputFilter.Test(&record, target, response, get_gameObject());
}

// ---------------------------------------------------------------------------
// Building.

void BouncyScrollList::Rebuild(const std::any& data) {
    if (source == nullptr) FindSource();
    if (source == nullptr) return;
    // Makes the StepScroll inside Relayout move to the start item again.
    laidOut = false;
    ResetCurrentSnap();
    // The refresh has to come first, since Relayout reads the item count and prefabs from the
    // source.
    source->Refresh(data);
    Relayout();
    source->set_Index(source->get_StartIndex());
}

void BouncyScrollList::FindSource() {
    source = get_gameObject()->GetComponent<ListPager>();
    // Without a ListPager the old pool is left alone and source stays null, which makes FrameStep
    // try again.
    if (source == nullptr) return;
    source->set_List(this);
    if (pool) pool->DestroyAll();
    pool = std::make_unique<ListItemViewPool>();
}

void BouncyScrollList::Relayout() {
    pool->ReleaseAll();
    activeViews.clear();
    // With no remembered offset, ApplyScroll places the items even if the scroll position has not
    // changed.
    lastOffset.reset();
    totalLength = ComputeOffsets();
    if (controller) {
        controller->set_WrapPeriod(AxisVector(totalLength));
        // Scrolling ends when the last item meets the far edge. A length of 12 in a view of 5
        // gives 7; a length of 3 gives 0, so a short list has no range.
        controller->set_Maximum(AxisVector(std::max(0.0f, totalLength - GetViewLength())));
    }
    // Snap points are built from the new offsets, so they come after ComputeOffsets and before the
    // first step.
    SetupSnapPoints();
    StepScroll();
}

int BouncyScrollList::GetItemCount() const { return source != nullptr ? source->get_Count() : 0; }

float BouncyScrollList::ComputeOffsets() {
    const int count = GetItemCount();
    // The array grows but does not shrink, so it can be longer than the item count. Loops over it
    // are bounded by GetItemCount.
    if (static_cast<int>(itemOffsets.size()) < count) itemOffsets.assign(static_cast<std::size_t>(count), 0.0f);
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        // An item starts where the ones before it end: sizes 2, 3 and 4 give offsets 0, 2 and 5
        // and a sum of 9.
        itemOffsets[static_cast<std::size_t>(i)] = sum;
        sum += GetItemSize(i);
    }
    const engine::Vector2& size = get_Size();
    // The local coordinate where the first item begins: the left edge for x, the top edge for y.
    // With a size of 6 that is -3 or 3.
    contentOrigin = orientation == 1 ? -size.x / 2.0f : size.y / 2.0f;
    // Items shorter than the list are centred unless alignToStart is set: a sum of 4 starts at -2
    // along x or at 2 along y.
    if (!alignToStart && (orientation == 1 ? size.x > sum : size.y > sum))
        contentOrigin = orientation == 1 ? -sum / 2.0f : sum / 2.0f;
    return sum;
}

float BouncyScrollList::GetItemSize(int item) {
    if (source == nullptr || pool == nullptr) return 0.0f;
    engine::GameObject* prefab = source->GetItemPrefab(item);
    // An item without a prefab takes no room, and PlaceItem skips it.
    if (prefab == nullptr) return 0.0f;
    return AxisOf(pool->PeekFirst(prefab).size);
}

void BouncyScrollList::SetupSnapPoints() {
    if (!controller) return;
    if (snapMode == 1) controller->SetSnapPoints(BuildItemSnapPoints());
    else if (snapMode == 2) controller->SetSnapPoints(BuildPageSnapPoints());
    else controller->SetSnapPoints(nullptr);
}

std::shared_ptr<std::vector<ScrollSnapPoint>> BouncyScrollList::BuildItemSnapPoints() {
    auto points = std::make_shared<std::vector<ScrollSnapPoint>>();
    const float view = GetViewLength();
    // Each point puts its item's centre in the middle of the view. With offset 5, size 2 and a
    // view of 4, the point is 5 - 2 + 1 = 4; the view then covers 4 to 8, with the item's centre
    // at 6. Point numbers equal item numbers.
    for (int i = 0; i < GetItemCount(); ++i)
        points->emplace_back(AxisVector(itemOffsets[static_cast<std::size_t>(i)] - view / 2.0f + GetItemSize(i) / 2.0f),
                             source->GetSnapAction(i));
    return points;
}

std::shared_ptr<std::vector<ScrollSnapPoint>> BouncyScrollList::BuildPageSnapPoints() {
    auto points = std::make_shared<std::vector<ScrollSnapPoint>>();
    // Each page starts on an item, so none is cut at its start. Six items of size 2 in a view of 5
    // give pages at 0, 4 and 8: the search at 5 finds the item at 4, the one at 9 finds the item
    // at 8, and the next start, 13, is past the length of 12.
    if (totalLength <= 0.0f) return points;
    const int count = GetItemCount();
    const float view = GetViewLength();
    int previous = -1;
    float start = 0.0f;
    do {
        int first = FirstVisibleIndex(start);
        // An item longer than the view holds the next page start too: go on with the next item.
        if (first <= previous) first = previous + 1;
        if (first >= count) break;
        const float offset = itemOffsets[static_cast<std::size_t>(first)];
        // The snap action is asked for by page number here, while item snapping asks by item
        // number.
        points->emplace_back(AxisVector(offset), source->GetSnapAction(static_cast<int>(points->size())));
        previous = first;
        start = offset + view;
    } while (start < totalLength);
    return points;
}

// Finds the item before the first one that starts at or after the scroll position. With offsets 0,
// 2 and 4, scroll 3 gives item 1, and scroll 2, exactly on an offset, gives item 0. Past the last
// offset the last item is returned.
int BouncyScrollList::FirstVisibleIndex(float scroll) const {
    const int count = GetItemCount();
    if (itemOffsets.empty() || count == 0) return 0;
    for (int i = 0; i < count; ++i)
        if (itemOffsets[static_cast<std::size_t>(i)] >= scroll) return std::max(0, i - 1);
    return count - 1;
}

// ---------------------------------------------------------------------------
// Scrolling and placing.

void BouncyScrollList::StepScroll() {
    if (content == nullptr || !controller) return;
    // Only the first step after a rebuild jumps to the start item; later steps follow the
    // controller.
    if (!laidOut) {
        laidOut = true;
        ScrollToItem(source->get_StartIndex());
    }
    controller->Update();
    if (InputManager::get_Exists()) {
        // The list holds the input focus while it is dragged and gives it up otherwise.
        if (controller->IsDragging()) InputManager::get_Instance()->SetFocusObject(get_gameObject());
        else InputManager::get_Instance()->ClearFocusObject(get_gameObject());
    }
    float scroll = AxisOf(controller->GetDisplayPosition());
    if (wrap) scroll = WrapValue(scroll);
    // The content moves against the scroll: scroll 3 shifts it to -3 along x, or up by 3 along y.
    ApplyScroll(orientation == 1 ? engine::Vector2(-scroll, 0.0f) : engine::Vector2(0.0f, scroll));
}

float BouncyScrollList::WrapValue(float value) const {
    if (!wrap || totalLength <= 0.0f) return value;
    // fmod keeps the sign of its input, so negatives are lifted by one length. With a length of
    // 10, 23 becomes 3 and -3 becomes 7.
    value = std::fmod(value, totalLength);
    return value < 0.0f ? value + totalLength : value;
}

void BouncyScrollList::ApplyScroll(const engine::Vector2& offset) {
    engine::Transform* contentTransform = content->get_transform();
    const engine::Vector3 local = contentTransform->get_localPosition();
    // The content moves before the overlap test below, which uses the world positions of the
    // views.
    contentTransform->set_localPosition({offset.x, offset.y, local.z});
    // An unchanged offset needs no new placing, unless no view is active yet.
    if (lastOffset && *lastOffset == offset && !activeViews.empty()) return;
    lastOffset = offset;
    const float scroll = orientation == 1 ? -offset.x : offset.y;
    if (recycleViews) {
        const engine::Rect bounds = GetWorldRect();
        // Runs backwards so that erasing an entry does not shift those still to be tested. Hiding
        // a view also makes it available to Acquire.
        for (std::size_t i = activeViews.size(); i-- > 0;)
            if (!GameClock::RectsOverlap(activeViews[i]->GetWorldRect(), bounds)) {
                activeViews[i]->SetVisible(false);
                activeViews.erase(activeViews.begin() + static_cast<std::ptrdiff_t>(i));
            }
    }
    // Starts a new pass in which each active view can be claimed once.
    pool->ClearMarks();
    const int count = GetItemCount();
    int item = recycleViews ? FirstVisibleIndex(scroll) : 0;
    float repeat = 0.0f;
    const float view = GetViewLength();
    // A wrapped list goes on with item 0 one length further along. With offsets 0, 4 and 7, a
    // length of 10, scroll 8 and a view of 5, item 2 is placed at 7 and item 0 at 10; item 1 would
    // start at 14, which is 6 past the scroll, so the loop ends.
    while (true) {
        if (item >= count) {
            // A zero total length would repeat in place for ever.
            if (!wrap || item == 0 || totalLength <= 0.0f) break;
            item = 0;
            repeat += totalLength;
        }
        if (recycleViews && repeat + itemOffsets[static_cast<std::size_t>(item)] - scroll > view) break;
        PlaceItem(item, repeat);
        ++item;
    }
}

// Marks the view it returns, so a wrapped item that shows twice in one pass gets a second view
// instead of moving the first.
ListItemView* BouncyScrollList::FindActiveView(int item) {
    for (ListItemView* active : activeViews)
        if (active->index == item && !active->used) {
            active->used = true;
            return active;
        }
    return nullptr;
}

void BouncyScrollList::PlaceItem(int item, float repeatOffset) {
    ListItemView* view = FindActiveView(item);
    if (view == nullptr) {
        try {
            engine::GameObject* prefab = source->GetItemPrefab(item);
            if (prefab == nullptr) return;
            ListItemView& acquired = pool->Acquire(prefab);
            AttachChild(content.get(), acquired.gameObject.get());
            activeViews.push_back(&acquired);
            acquired.index = item;
            // The view is active before it is filled, so its data component receives the item on
            // an active object.
            acquired.SetVisible(true);
            FillView(acquired, item);
            view = &acquired;
        } catch (const std::exception&) {
            // The item shows no view.
            return;
        }
    }
    if (item >= static_cast<int>(itemOffsets.size()) || view->gameObject == nullptr) return;
    const float offset = itemOffsets[static_cast<std::size_t>(item)];
    engine::Transform* transform = view->gameObject->get_transform();
    // Positions are for the view's centre, hence the half size. Along y the values fall down the
    // list: origin 3, offset 2 and size 2 put the centre at 0.
    if (orientation == 1)
        transform->set_localPosition({contentOrigin + offset + view->size.x / 2.0f + repeatOffset, 0.0f, 0.0f});
    else
        transform->set_localPosition({0.0f, contentOrigin - offset - view->size.y / 2.0f - repeatOffset, 0.0f});
}

// The item's data is set first, then the source adjusts the view, and listeners are told last,
// when both are done. The source receives null for a prefab without a data component.
void BouncyScrollList::FillView(ListItemView& view, int item) {
    if (view.dataComponent != nullptr) view.dataComponent->SetItem(source->GetItem(item));
    source->ConfigureItemView(view.dataComponent, item);
    itemFilled.Invoke(view.gameObject.get(), item);
}

void BouncyScrollList::ScrollToItem(int item) {
    if (item < 0 || item >= GetItemCount() || itemOffsets.empty() || !controller) return;
    const float view = GetViewLength();
    const float length = GetItemSize(item);
    // Centres an item that fits the view: offset 6, length 2 and a view of 4 give 6 - 2 + 1 = 5.
    // For a longer item the half length is left out, so its start is what lands in the middle.
    float goal = itemOffsets[static_cast<std::size_t>(item)] - view / 2.0f;
    if (length <= view) goal += length / 2.0f;
    // std::clamp needs a lower bound no greater than the upper, which the inner max ensures.
    goal = std::clamp(goal, GetAxisMinimum(), std::max(GetAxisMinimum(), GetAxisMaximum()));
    // Position and goal are set to the same value, so the list jumps there instead of gliding.
    controller->set_Position(AxisVector(goal));
    controller->ScrollTo(AxisVector(goal));
}

void BouncyScrollList::EnsureItemVisible(int item, bool jump) {
    if (item < 0 || item >= GetItemCount() || !controller) return;
    const float scroll = AxisOf(controller->get_Position());
    const float view = GetViewLength();
    const float offset = itemOffsets[static_cast<std::size_t>(item)];
    const float length = GetItemSize(item);
    // A jump sets the position as well as the goal; otherwise only the goal changes and the
    // controller does the moving.
    auto moveTo = [&](float value) {
        if (jump) controller->set_Position(AxisVector(value));
        controller->ScrollTo(AxisVector(value));
    };
    // Moves no further than needed. With scroll 4 and a view of 5, an item from 2 to 4 moves the
    // scroll to 2, and one from 8 to 11 moves it to 8 + 3 - 5 = 6. An item already in full view
    // moves nothing.
    if (offset < scroll) moveTo(offset);
    if (offset + length > scroll + view) moveTo(offset + length - view);
}

void BouncyScrollList::SnapTo(int item) {
    if (controller) controller->SnapTo(item);
}

void BouncyScrollList::ResetCurrentSnap() {
    if (controller) controller->ResetCurrentSnap();
}

void BouncyScrollList::SetSelectedIndex(int item) {
    // Selecting the same item again refills nothing and raises no event.
    if (item == selectedIndex) return;
    auto refill = [this](int index) {
        // A negative index stands for no selection, so there is no view to refill.
        if (index < 0) return;
        for (ListItemView* view : activeViews)
            if (view->index == index) {
                FillView(*view, index);
                return;
            }
    };
    if (refreshSelection) refill(selectedIndex);
    selectedIndex = item;
    if (refreshSelection) refill(selectedIndex);
    selectionChanged.Invoke(item);
}

void BouncyScrollList::HandleTap(const engine::Vector2& worldPoint) {
    if (source == nullptr) return;
    // The first selectable view under the point wins. A tap on anything else keeps the current
    // selection.
    for (ListItemView* view : activeViews)
        if (source->IsSelectable(view->index) && view->GetWorldRect().Contains(worldPoint)) {
            SetSelectedIndex(view->index);
            return;
        }
}

void BouncyScrollList::UpdateIndicator() {
    if (indicator == nullptr || !controller) return;
    const float view = GetViewLength();
    // The span between the limits plus one view is the length the indicator stands for. With
    // limits 0 and 12, a view of 4 and position 4, the range is 16 and the shown part runs from
    // 0.25 to 0.5.
    const float range = GetAxisMaximum() - GetAxisMinimum() + view;
    const float position = AxisOf(controller->GetDisplayPosition());
    float start = range != 0.0f ? (position - GetAxisMinimum()) / range : 0.0f;
    float end = range != 0.0f ? start + view / range : 1.0f;
    // The display position can lie outside the limits, so both ends are cut to the indicator's 0
    // to 1.
    start = std::clamp(start, 0.0f, 1.0f);
    end = std::clamp(end, 0.0f, 1.0f);
    // The range is sent only when it changed, while the page below is sent on each call.
    if (start != lastRangeStart || end != lastRangeEnd) {
        lastRangeStart = start;
        lastRangeEnd = end;
        indicator->ShowRange(start, end);
    }
    if (snapMode == 0) return;
    if (!controller->HasSnapPoints()) indicator->ShowPage(0, 0);
    else indicator->ShowPage(controller->NearestSnapIndex(), static_cast<int>(controller->get_SnapPoints()->size()));
}

// ---------------------------------------------------------------------------
// Geometry.

float BouncyScrollList::GetViewLength() const { return PickAxis(get_Size().x, get_Size().y); }

float BouncyScrollList::GetAxisMinimum() const { return controller ? AxisOf(controller->get_Minimum()) : 0.0f; }

float BouncyScrollList::GetAxisMaximum() const { return controller ? AxisOf(controller->get_Maximum()) : 0.0f; }

engine::Vector2 BouncyScrollList::AxisVector(float value) const {
    return orientation == 1 ? engine::Vector2(value, 0.0f) : engine::Vector2(0.0f, value);
}

float BouncyScrollList::PickAxis(float horizontalValue, float verticalValue) const {
    return orientation == 1 ? horizontalValue : verticalValue;
}

bool BouncyScrollList::HasActiveView(int item) const {
    // Looks at the views in use now, so with recycling an item scrolled out of the list gives
    // false.
    return std::any_of(activeViews.begin(), activeViews.end(), [item](const ListItemView* v) { return v->index == item; });
}

engine::Rect BouncyScrollList::GetWorldRect() const {
    const engine::Vector3 centre = get_transform()->get_position();
    const engine::Vector2& size = get_Size();
    return {centre.x - size.x / 2.0f, centre.y - size.y / 2.0f, size.x, size.y};
}

void BouncyScrollList::AttachChild(engine::GameObject* parent, engine::GameObject* child) {
    engine::Transform* transform = child->get_transform();
    // The local position and scale are noted before the parent changes and written back after, so
    // the child keeps them relative to its new parent.
    const engine::Vector3 position = transform->get_localPosition();
    const engine::Vector3 scale = transform->get_localScale();
    transform->SetParent(parent->get_transform(), false);
    transform->set_localPosition(position);
    transform->set_localScale(scale);
}

int BouncyScrollList::PageCount(float totalLength, float viewLength) {
    const float pages = totalLength / viewLength;
    const float whole = std::trunc(pages);
    // A remainder under 0.02 of a page is treated as rounding and adds none. In a view of 5, a
    // length of 10.05 gives 2 pages and a length of 11 gives 3. The view length must not be zero.
    return static_cast<int>(whole) + (pages - whole >= 0.02f ? 1 : 0);
}

}  // namespace game
