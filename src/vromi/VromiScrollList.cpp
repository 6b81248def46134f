/*
 * Keeps one offset, scrollPosition, and turns presses and drags into changes of it. HandleInput
 * records what a press hit and starts a drag; later events of that touch reach OnDrag through a
 * handler on the InputManager, while Update advances the scroll motion between them.
 * SetScrollPosition applies an offset: it moves the container, then culls or shows the items. With
 * pooling, the culling callbacks move objects between the items and the pools, so visibility
 * decides which items own an object.
 */
#include "vromi/VromiScrollList.h"

#include <algorithm>
#include <limits>

#include "core/InputCrawler.h"
#include "core/InputTrackingRecord.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiObjectUtil.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiSound.h"

namespace game {

const bool VromiScrollList::registered = [] {
    engine::TypeRegistry::Register<VromiScrollList, VromiWidget>("VromiScrollList")
        .Field("friction", &VromiScrollList::friction)
        .Field("scrollerFactor", &VromiScrollList::scrollerFactor)
        .Field("scrollerFlag", &VromiScrollList::scrollerFlag)
        .Field("scrollerValueA", &VromiScrollList::scrollerValueA)
        .Field("scrollerValueB", &VromiScrollList::scrollerValueB)
        .Field("scrollerValueC", &VromiScrollList::scrollerValueC)
        .Field("containerDepth", &VromiScrollList::containerDepth)
        .Field("itemsFlag", &VromiScrollList::itemsFlag)
        .Field("snapToItem", &VromiScrollList::snapToItem)
        .Field("scrollOrigin", &VromiScrollList::scrollOrigin)
        .Field("contentHeight", &VromiScrollList::contentHeight)
        .Field("contentWidth", &VromiScrollList::contentWidth)
        .Field("selectAction", &VromiScrollList::selectAction)
        .Field("selectSound", &VromiScrollList::selectSound)
        .Field("selectedDataKey", &VromiScrollList::selectedDataKey)
        .Field("selectedIndexKey", &VromiScrollList::selectedIndexKey)
        .Field("selectMessage", &VromiScrollList::selectMessage)
        .Field("selectionMode", &VromiScrollList::selectionMode)
        .Field("passThrough", &VromiScrollList::passThrough)
        .Field("scrollerMode", &VromiScrollList::scrollerMode)
        .Field("pooling", &VromiScrollList::pooling);
    return true;
}();

VromiScrollList::VromiScrollList() = default;

VromiScrollList::~VromiScrollList() = default;

// ---------------------------------------------------------------------------
// set-up

void VromiScrollList::EnsureScroller() {
    // Initialisation, Start, AddItem and a press all call this, and whichever comes first builds
    // the motion. The settings are handed over only here; afterwards the content size setters
    // adjust the limits.
    if (scrollerReady) return;
    scrollerReady = true;
    if (scroller == nullptr) {
        const float width = get_Size().x;
        const float height = get_Size().y;
        // The offset runs from width - contentWidth to 0 in x and from 0 to contentHeight - height
        // in y. A 300 by 400 list with 1000 by 1000 content gets -700 to 0 and 0 to 600. A
        // scrollerMode outside 0 to 3 is clamped to the nearest axes value.
        scroller = std::make_unique<VromiScrollMotion>(
            static_cast<VromiScrollAxes>(std::clamp(scrollerMode, 0, 3)), scrollerFlag, width - contentWidth, 0.0f,
            0.0f, std::max(contentHeight - height, 0.0f), scrollOrigin.x, scrollOrigin.y, friction, scrollerValueA,
            scrollerValueB, scrollerValueC);
        scroller->dragThreshold = scrollerFactor;
    }
    items.set_FixedRenderQueue(itemsFlag);
}

void VromiScrollList::EnsureContainer() {
    if (container.get() != nullptr) return;
    engine::GameObject* object = engine::GameObject::Create(std::string(kContainerName));
    object->get_transform()->SetParent(get_transform(), false);
    // SetScrollPosition moves only a container that exists, so one created later has to start at
    // the current offset.
    object->get_transform()->set_localPosition(engine::Vector3(scrollPosition.x, scrollPosition.y, containerDepth));
    container = object;
}

void VromiScrollList::set_ContentHeight(float value) {
    contentHeight = value;
    // Content shorter than the list gives a limit of 0, so there is no vertical range. Before the
    // scroller exists the stored field is enough, because EnsureScroller reads it.
    if (scroller != nullptr) scroller->maximum.y = std::max(contentHeight - get_Size().y, 0.0f);
}

void VromiScrollList::set_ContentWidth(float value) {
    contentWidth = value;
    if (scroller != nullptr) scroller->minimum.x = get_Size().x - contentWidth;
}

// ---------------------------------------------------------------------------
// items

VromiScrollList::Item* VromiScrollList::AddItem(engine::GameObject* object, int tag, std::any key,
                                                bool updateVisibility, const engine::Vector2& position) {
    EnsureScroller();
    EnsureContainer();
    // Marks the layout instead of refreshing at once, so that many items added in one frame cost a
    // single Refresh in the next active Update.
    layoutDirty = true;
    if (object != nullptr) object->get_transform()->SetParent(container->get_transform(), false);
    // Only an item whose key's type has a prefab takes and returns pooled objects.
    const bool pooled = pooling && key.has_value() && prefabs.contains(std::type_index(key.type()));
    // The key is moved away here, which is why its type had to be tested before this line.
    Item& item = items.Add(object, tag, std::move(key), position.x, position.y);
    // A given object shows until the visibility test hides it.
    if (object != nullptr) item.culled = 0;
    // These callbacks must be in place before the visibility test below, so that the test can
    // already raise them and an item that starts in view can get its object.
    if (pooled) {
        item.AddCulled([this](Item& hidden) { ReleaseItem(hidden); });
        item.AddShown([this](Item& shown) { AttachItem(shown); });
    }
    if (updateVisibility) item.SetCulled(IsOutside(item) ? 1 : 0);
    return &item;
}

void VromiScrollList::AddItems(const std::vector<engine::GameObject*>& objects,
                               const std::vector<engine::Vector2>& positions) {
    if (objects.size() != positions.size()) return;
    for (std::size_t i = 0; i < objects.size(); ++i) AddItem(objects[i], 0, {}, true, positions[i]);
}

void VromiScrollList::RemoveItem(Item* item) {
    if (item == nullptr) return;
    // The object is destroyed even when pooling is on; it does not go back to a pool.
    if (engine::GameObject* object = item->get_Object()) SceneObjectUtils::SafeDestroy(object);
    item->object = nullptr;
    items.Remove(item);
}

void VromiScrollList::Clear() {
    if (pooling) {
        // Culling comes before the records are dropped, because ReleaseItem needs the item's data
        // to find the right pool.
        for (const auto& item : items.get_Items()) item->SetCulled(1);
        items.Clear(false);
    } else {
        items.Clear(true);
    }
    if (onCleared) onCleared();
}

void VromiScrollList::RegisterPrefab(std::type_index type, engine::GameObject* prefab) {
    const auto found = prefabs.find(type);
    // Registering the same prefab again changes nothing, which keeps the objects already waiting
    // in the pool.
    if (found != prefabs.end() && found->second.get() == prefab) return;
    prefabs[type] = prefab;
    pools[type] = {};
}

void VromiScrollList::UnregisterPrefab(std::type_index type) {
    // Only objects waiting in the pool are destroyed. Those still on items stay there, since
    // ReleaseItem finds no pool for the type afterwards.
    if (const auto pool = pools.find(type); pool != pools.end())
        for (const engine::Ref<engine::GameObject>& object : pool->second)
            if (engine::GameObject* live = object.get()) SceneObjectUtils::SafeDestroy(live);
    pools.erase(type);
    prefabs.erase(type);
}

void VromiScrollList::AttachItem(Item& item) {
    // An item without data has no type to choose a prefab by. One that already has an object keeps
    // it, and only the event is raised.
    if (!item.data.has_value()) return;
    if (item.get_Object() == nullptr) item.SetObject(GetItemObject(std::type_index(item.data.type())));
    onItemAttached.Invoke(item);
}

void VromiScrollList::ReleaseItem(Item& item) {
    engine::GameObject* object = item.get_Object();
    if (!item.data.has_value() || object == nullptr) return;
    const auto pool = pools.find(std::type_index(item.data.type()));
    if (pool == pools.end()) return;
    object->SetActive(false);
    pool->second.emplace_back(object);
    // The item must let go of the object once it is pooled; otherwise the next item to take it
    // would share it with this one.
    item.object = nullptr;
}

// Takes the most recently pooled object first and clones the prefab only when the pool has no live
// one left. The result is null for an unregistered type, a missing prefab or a failed clone.
engine::GameObject* VromiScrollList::GetItemObject(std::type_index type) {
    const auto pool = pools.find(type);
    if (pool == pools.end()) return nullptr;
    while (!pool->second.empty()) {
        engine::GameObject* object = pool->second.back().get();
        pool->second.pop_back();
        // Something else may have destroyed the object while it waited, so dead entries are
        // discarded and the search goes on.
        if (object == nullptr) continue;
        object->SetActive(true);
        return object;
    }
    // RegisterPrefab and UnregisterPrefab add and remove the prefab and the pool of a type
    // together, so the entry exists here and the index operator adds nothing.
    engine::GameObject* prefab = prefabs[type].get();
    if (prefab == nullptr) return nullptr;
    auto* clone = engine::Object::Instantiate(prefab);
    if (clone == nullptr) return nullptr;
    clone->set_name(std::string(kCloneNamePrefix) + std::to_string(cloneCounter++) + "_" + type.name());
    EnsureContainer();
    clone->get_transform()->SetParent(container->get_transform(), false);
    clone->SetActive(true);
    return clone;
}

int VromiScrollList::GetPoolSize(std::type_index type) const {
    const auto pool = pools.find(type);
    return pool == pools.end() ? 0 : static_cast<int>(pool->second.size());
}

// ---------------------------------------------------------------------------
// scrolling and visibility

bool VromiScrollList::IsOutside(const Item& item) const {
    // The list's rectangle is centred on its own origin, and an item's centre is its position plus
    // the offset. In a list 200 high, an item 40 high at y -130 has its top at -110 and is
    // outside; an offset of 20 brings the top to -90 and it shows. An item that just touches the
    // edge counts as inside.
    const engine::Vector2 half = get_Size() * 0.5f;
    const engine::Vector2 itemHalf = item.cellSize * 0.5f;
    const engine::Vector2 centre = item.get_Position() + scrollPosition;
    return centre.x + itemHalf.x < -half.x || centre.x - itemHalf.x > half.x || centre.y - itemHalf.y > half.y ||
           centre.y + itemHalf.y < -half.y;
}

void VromiScrollList::UpdateVisibility() {
    // SetCulled can run callbacks, so the loop goes by index and reads the size again on each
    // pass; an item added meanwhile is then tested too.
    for (std::size_t i = 0; i < items.get_Items().size(); ++i) {
        Item& item = *items.get_Items()[i];
        item.SetCulled(IsOutside(item) ? 1 : 0);
    }
    // This second pass starts after culling is settled. It reports every item in view on each
    // call, not just those that have newly appeared.
    if (!onItemVisible) return;
    for (const auto& item : items.get_Items())
        if (item->get_Culled() == 0) onItemVisible(item->get_Object());
}

void VromiScrollList::SetScrollPosition(const engine::Vector2& position) {
    engine::Vector2 p = position;
    // The filter works on a copy and has the last word. Its result is stored before the visibility
    // pass, because IsOutside reads scrollPosition.
    if (positionFilter) positionFilter(p);
    scrollPosition = p;
    if (engine::GameObject* object = container.get())
        object->get_transform()->set_localPosition(engine::Vector3(p.x, p.y, containerDepth));
    UpdateVisibility();
    // A copy is walked so that a handler may add or remove handlers while they run.
    const auto moved = onScrollMoved;
    for (const auto& handler : moved) handler();
}

void VromiScrollList::OnRefresh() {
    ArrangeItems();
    // Arranging comes first, so the visibility test sees the new item positions.
    SetScrollPosition(scrollPosition);
}

std::vector<VromiScrollList::Item*> VromiScrollList::GetItems() {
    if (itemsProvider) return itemsProvider(items);
    std::vector<Item*> all;
    for (const auto& item : items.get_Items()) all.push_back(item.get());
    return all;
}

VromiScrollList::Item* VromiScrollList::GetItem(int index) {
    return itemAccessor ? itemAccessor(items, index) : items.Get(index);
}

int VromiScrollList::GetItemCount() const {
    return itemCounter ? itemCounter(items) : items.Count();
}

void VromiScrollList::RefreshItem(int index) {
    if (passThrough == 0) items.SetSelected(GetItem(index));
    Refresh();
}

void VromiScrollList::ResetScroll() {
    if (!scrollerReady) return;
    scrollPosition = engine::Vector2(0.0f, 0.0f);
    // A motion still running would carry the list away from zero again in the next Update.
    if (scroller != nullptr) scroller->Stop();
    Refresh();
}

void VromiScrollList::ScrollTo(const Item& item, float time) {
    if (scroller == nullptr) return;
    // The negated item position is the offset that puts the item at the list's centre: an item at
    // (0, -250) needs (0, 250).
    scroller->ScrollTo(scrollPosition.x, scrollPosition.y, -item.get_Position().x, -item.get_Position().y, time);
}

void VromiScrollList::ScrollToItem(int index, bool skip) {
    // The index refers to the catalogue itself, not to itemAccessor, which matches what
    // FindNearestItemIndex returns. Its -1 for no match finds no item, so nothing moves.
    Item* item = items.Get(index);
    if (item == nullptr || skip) return;
    const engine::GameObject* object = item->get_Object();
    const engine::Vector3 local =
        object != nullptr ? object->get_transform()->get_localPosition()
                          : engine::Vector3(item->get_Position().x, item->get_Position().y, 0.0f);
    SetScrollPosition(engine::Vector2(-local.x, -local.y));
}

int VromiScrollList::FindNearestItemIndex() const {
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < items.get_Items().size(); ++i) {
        const engine::GameObject* object = items.get_Items()[i]->get_Object();
        // Items without an object are passed over, so with pooling an item whose object was given
        // back cannot be the nearest. If no item has an object, the result is -1.
        if (object == nullptr) continue;
        const engine::Vector3 local = object->get_transform()->get_localPosition();
        const float distance = (scrollPosition - engine::Vector2(-local.x, -local.y)).get_magnitude();
        // At offset y 130, items at y 0, -100 and -200 are 130, 30 and 70 away, so index 1 wins.
        // On a tie the lower index stays.
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void VromiScrollList::Start() {
    VromiWidget::Start();
    EnsureScroller();
}

void VromiScrollList::Update() {
    if (!get_Active()) return;
    if (layoutDirty) {
        // Cleared before Refresh, so an item added during the refresh marks the layout again for
        // the next frame.
        layoutDirty = false;
        Refresh();
    }
    if (scroller != nullptr && scroller->axes != VromiScrollAxes::None) {
        const auto hooks = velocityHooks;
        // The hooks get the velocity by reference and run before the motion's update, so a change
        // takes effect in this same frame.
        for (const VelocityHook& hook : hooks) hook(dragging ? Held : Free, scroller->velocity);
        engine::Vector2 position = scrollPosition;
        bool changed = false;
        scroller->Update(dragging, position, changed);
        if (changed) SetScrollPosition(position);
    }
    // Snapping waits until the motion, a tween and the finger are all done; otherwise it would cut
    // them short. It jumps to the item without animation.
    if (scroller != nullptr && !scroller->IsMoving() && !scroller->get_Tweening() && !dragging && snapToItem) {
        const int nearest = FindNearestItemIndex();
        ScrollToItem(nearest, false);
    }
}

// ---------------------------------------------------------------------------
// selection

void VromiScrollList::SelectItem(int index, bool byTouch) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    Item* item = GetItem(index);
    if (item == nullptr) {
        // A touch on no item leaves the selection alone unless the mode is 0. A call from code
        // with an index that finds no item clears it in every mode: the message and the index
        // entry get -1, and the data entry gets null.
        if (selectionMode != 0 && byTouch) return;
        VromiObjectUtil::SendMessageIfPlaying(get_MessageTarget(), selectMessage, -1);
        if (cache != nullptr && !selectedDataKey.empty()) cache->SetValue(selectedDataKey, nullptr);
        if (cache != nullptr && !selectedIndexKey.empty())
            cache->SetValue(selectedIndexKey, VromiPersistentDataCache::Box(-1));
        if (!selectAction.empty()) VromiActionDispatch::SendAction(selectAction, get_gameObject(), {});
        return;
    }
    VromiObjectUtil::SendMessageIfPlaying(get_MessageTarget(), selectMessage, index);
    // The data is copied into a value of its own, so the cache entry does not depend on the item
    // staying in the list.
    if (cache != nullptr && !selectedDataKey.empty())
        cache->SetValue(selectedDataKey, std::make_shared<const std::any>(item->data));
    if (cache != nullptr && !selectedIndexKey.empty())
        cache->SetValue(selectedIndexKey, VromiPersistentDataCache::Box(index));
    if (!selectAction.empty()) VromiActionDispatch::SendAction(selectAction, get_gameObject(), item->data);
    if (byTouch) VromiSound::PlaySound(selectSound, get_gameObject());
}

void VromiScrollList::SelectFromData(int index) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    if (cache != nullptr && !selectedDataKey.empty()) {
        // An entry without data publishes an empty value: nothing to look up.
        if (const VromiPersistentDataCache::Value stored = cache->GetValue(selectedDataKey);
            stored != nullptr && stored->has_value()) {
            const int found = items.IndexOfData(VromiItemCatalog::DataIdentity(*stored));
            if (found >= 0) SelectItem(found, false);
        }
    }
    SelectItem(index, false);
}

// ---------------------------------------------------------------------------
// touches

void VromiScrollList::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    // Not consumed: the touch goes on to the next target.
    if (!get_Active() || !get_Touchable()) {
        response = InputResponse::Progressed;
        return;
    }
    // Set before the exclusive object is checked, so in modes 0 and 1 a touch that misses that
    // object is still consumed.
    response = selectionMode == 2 ? InputResponse::Progressed : InputResponse::Handled;
    const std::vector<InputTarget> hits = record.FindTargetsUnder(get_gameObject());
    if (engine::GameObject* exclusive = exclusiveObject.get()) {
        const bool hit = std::any_of(hits.begin(), hits.end(),
                                     [exclusive](const InputTarget& target) { return target.gameObject.get() == exclusive; });
        if (!hit) return;
    }
    const InputEvent& event = record.get_Event();
    if (event.get_Kind() == InputEventKind::Release) {
        // The touch left the list before it scrolled: its items stop receiving it too.
        if (scroller == nullptr || !scroller->get_DragStarted()) Forward(InputEventKind::Release, event, &record);
        return;
    }
    if (event.get_Kind() != InputEventKind::Down) return;
    EnsureScroller();
    // The item is fixed at the press; the release in OnDrag selects this index, wherever the
    // finger is by then.
    touchedIndex = items.FindTouched(event, hits);
    forwardTargets.clear();
    // The list's own object is left out, since forwarding to it would send the event back to the
    // list.
    for (const InputTarget& target : hits)
        if (target.gameObject.get() != get_gameObject()) forwardTargets.push_back(target);
    // The press stops the list first, so a press that stops a fling reaches the
    // items as well as its release does; only a list still held out of its
    // bounds keeps the press to itself.
    scroller->Stop();
    scroller->BeginDrag(event.get_Position().x, event.get_Position().y);
    dragging = true;
    if (!scroller->IsMoving()) Forward(InputEventKind::Down, event, &record);
    // OnDrag compares this id, so other fingers cannot move the list or end the drag.
    touchId = event.get_Id();
    if (!tracking) {
        if (InputManager* manager = InputManager::get_Instance()) {
            // Added once and kept until OnDestroy, not once per press. Between touches OnDrag
            // returns early because dragging is false.
            dragHandler = manager->add_InputHandler(
                [this](const InputEvent& later, std::vector<InputResponse>&) { OnDrag(later); });
            tracking = true;
        }
    }
}

void VromiScrollList::FilterInput(InputTrackingRecord& record, engine::GameObject* target, InputResponse& response) {
    inputFilter.Test(&record, target, response, get_gameObject());
}

void VromiScrollList::OnDrag(const InputEvent& event) {
    if (!dragging || event.get_Id() != touchId || scroller == nullptr) return;
    if (event.get_Kind() == InputEventKind::Moved) {
        // A list bound to one object only takes its presses and releases.
        if (exclusiveObject.get() != nullptr) return;
        // Before the list scrolls the items follow the finger; the step that starts the scroll tells them it left.
        int forwarded = scroller->get_DragStarted() ? 0 : InputEventKind::Moved;
        // Measured from the last accepted position, not the last event. With a dead zone of 5, a
        // move of 3 is dropped, and another 3 the same way makes the step 6, which passes.
        engine::Vector2 delta = event.get_Position() - scroller->lastDragPosition;
        const auto filters = dragFilter;
        // The filters run in order on the same delta, so each one sees what the earlier ones left.
        for (const ScrollDragFilter& filter : filters) filter(kDragPhase, delta);
        // A step the filters dropped leaves the drag where it was, so small steps add up.
        if (delta.x == 0.0f && delta.y == 0.0f) {
            if (forwarded != 0) Forward(forwarded, event, nullptr);
            return;
        }
        bool started = false;
        // The motion gets the old position plus the filtered step rather than the finger's own
        // position; otherwise the filters would have no effect.
        const engine::Vector2 to = scroller->lastDragPosition + delta;
        scroller->Drag(to.x, to.y, started);
        // A drag that begins takes every touch event until its release.
        if (started) {
            if (InputManager* manager = InputManager::get_Instance()) manager->SetFocusObject(get_gameObject());
            forwarded = InputEventKind::Release;
        }
        if (forwarded != 0) Forward(forwarded, event, nullptr);
        return;
    }
    if (event.get_Kind() == InputEventKind::Up) {
        ReleaseFocus();
        // Read before selection and forwarding, because their receivers may start the list moving,
        // and both decisions must rest on the same state.
        const bool resting = !scroller->IsMoving();
        // In mode 2 a release over no item is skipped here. In mode 0 the index -1 goes through,
        // and SelectItem clears the selection.
        if (resting && !(touchedIndex == -1 && selectionMode == 2)) SelectItem(touchedIndex, true);
        if (resting) Forward(InputEventKind::Up, event, nullptr);
        EndDrag();
        // Emptied only after Forward, which reads this list.
        forwardTargets.clear();
    }
}

void VromiScrollList::Forward(int kind, const InputEvent& event, InputTrackingRecord* record) {
    if (passThrough != 1) return;
    std::vector<InputTarget> targets;
    // Objects hit by the press may have been destroyed since, so only live ones are passed on.
    for (const InputTarget& target : forwardTargets)
        if (target.gameObject.get() != nullptr) targets.push_back(target);
    if (targets.empty()) return;
    // Sent on the list's behalf: the filters from the list upwards are not asked again.
    if (record != nullptr) {
        (void)record->SpawnChild(kind, targets, targets, get_gameObject());
        return;
    }
    InputManager* manager = InputManager::get_Instance();
    InputCrawler* crawler = manager != nullptr ? manager->get_Crawler() : nullptr;
    if (crawler == nullptr) return;
    // A new event is built because the kind can differ from the source: the move that starts a
    // scroll goes out as a Release with the same id and position.
    InputTrackingRecord forwarded(InputEvent(kind, event.get_Id(), event.get_Position().x, event.get_Position().y),
                                  targets);
    forwarded.set_Sender(get_gameObject());
    (void)crawler->Dispatch(forwarded);
    crawler->DispatchChildren(forwarded);
}

void VromiScrollList::ReleaseFocus() {
    if (InputManager::get_Exists()) InputManager::get_Instance()->ClearFocusObject(get_gameObject());
}

void VromiScrollList::EndDrag() {
    if (scroller != nullptr) scroller->EndDrag();
    dragging = false;
    touchId = -1;
}

void VromiScrollList::OnDestroy() {
    if (dragging) ReleaseFocus();
    // The handler holds a bare pointer to this list, so it has to be removed before the list goes
    // away; a later input event would otherwise call into a destroyed object.
    if (tracking && InputManager::get_Exists()) (void)InputManager::get_Instance()->remove_InputHandler(dragHandler);
    tracking = false;
    VromiWidget::OnDestroy();
}

}  // namespace game
