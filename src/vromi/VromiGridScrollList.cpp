/*
 * Fills a scroll list with grid cells and steers its scrolling by pages. The list creates its
 * layout on first need, refuses entries beyond the grid's capacity and hands its reported items to
 * the layout. The pager installs callbacks on the list in Awake that hide leading placeholders,
 * track the current index, pull slow movement towards a cell and limit the scroll target. The
 * speed cut-off adds a velocity hook of its own, which acts only in the Held state, where the
 * pager's hook does nothing.
 */
#include "vromi/VromiGridScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiGridLayout.h"
#include "vromi/VromiList.h"
#include "vromi/VromiObjectUtil.h"

namespace game {

const bool VromiScrollListEntry::registered = [] {
    engine::TypeRegistry::Register<VromiScrollListEntry, VromiWidget>("VromiScrollListEntry");
    return true;
}();

const bool VromiGridScrollList::registered = [] {
    engine::TypeRegistry::Register<VromiGridScrollList, VromiScrollList>("VromiGridScrollList")
        .Field("cellSize", &VromiGridScrollList::cellSize)
        .Field("spacing", &VromiGridScrollList::spacing)
        .Field("rowMargins", &VromiGridScrollList::rowMargins)
        .Field("rows", &VromiGridScrollList::rows)
        .Field("columns", &VromiGridScrollList::columns);
    return true;
}();

const bool VromiGridScrollPager::registered = [] {
    engine::TypeRegistry::Register<VromiGridScrollPager, engine::MonoBehaviour>("VromiGridScrollPager")
        .Field("snapStrength", &VromiGridScrollPager::snapStrength)
        .Field("indexMessage", &VromiGridScrollPager::indexMessage)
        .Field("placeholderCount", &VromiGridScrollPager::placeholderCount)
        .Field("messageTarget", &VromiGridScrollPager::messageTarget);
    return true;
}();

const bool VromiScrollSpeedCutoff::registered = [] {
    engine::TypeRegistry::Register<VromiScrollSpeedCutoff, engine::MonoBehaviour>("VromiScrollSpeedCutoff")
        .Field("minimumSpeed", &VromiScrollSpeedCutoff::minimumSpeed);
    return true;
}();

// ---------------------------------------------------------------------------
// grid list

void VromiGridScrollList::EnsureLayout() {
    // Settings are copied into the layout once; later changes to cellSize, spacing, rows or
    // columns do not reach it through this method.
    if (layoutReady) return;
    VromiGridLayout* found = GetComponent<VromiGridLayout>();
    if (found == nullptr) found = get_gameObject()->AddComponent<VromiGridLayout>();
    layout = found;
    // Setup needs exactly two margins, so a shorter list is filled up with zeros.
    const std::array<float, 2> margins{rowMargins.size() > 0 ? rowMargins[0] : 0.0f,
                                       rowMargins.size() > 1 ? rowMargins[1] : 0.0f};
    found->Setup(margins, rows, columns, this, cellSize.x, cellSize.y, spacing.x, spacing.y);
    layoutReady = true;
}

void VromiGridScrollList::Start() {
    VromiScrollList::Start();
    EnsureLayout();
}

void VromiGridScrollList::ArrangeItems() {
    EnsureLayout();
    VromiGridLayout* grid = layout.get();
    if (grid == nullptr) return;
    // The items as the list reports them: a pager's placeholders take no cell.
    const std::vector<Item*> shown = GetItems();
    grid->Arrange(shown);
    // The first and last entries are dereferenced below, so an empty list or a null end has to
    // leave here.
    if (shown.empty() || shown.front() == nullptr || shown.back() == nullptr) return;
    grid->PlaceNeighbour(shown, *shown.front(), 1.0f);
    grid->PlaceNeighbour(shown, *shown.back(), -1.0f);
}

void VromiGridScrollList::RefreshItem(int index) {
    VromiScrollList::RefreshItem(index);
    VromiGridLayout* grid = layout.get();
    Item* item = GetItem(index);
    if (grid == nullptr || item == nullptr) return;
    // The sign of the horizontal speed picks the side to prepare; without a scroller it is 0 and
    // PlaceNeighbour moves nothing.
    const float direction = get_Scroller() != nullptr ? get_Scroller()->velocity.x : 0.0f;
    grid->PlaceNeighbour(GetItems(), *item, direction);
}

bool VromiGridScrollList::AddEntry(const std::any& data) {
    EnsureLayout();
    EnsureContainer();
    // Checked before an object is created, so a refused entry leaves nothing behind. A grid of 2
    // rows and 3 columns refuses the seventh.
    if (layout->IsFull(GetItems())) return false;
    engine::GameObject* object =
        engine::GameObject::Create(std::string(kEntryNamePrefix) + std::to_string(GetItemCount()));
    object->get_transform()->SetParent(get_Container()->get_transform(), false);
    auto* widget = object->AddComponent<VromiScrollListEntry>();
    widget->SetItem(data);
    widget->set_Size(cellSize);
    // Runs last so that the entry's data and size are already in place.
    widget->Refresh();
    Item* item = AddItem(object, 0, data, engine::Vector2(0.0f, 0.0f));
    // Gives PlaceNeighbour a width to work with even before the next arrangement writes it.
    if (item != nullptr) item->cellSize = cellSize;
    return item != nullptr;
}

void VromiGridScrollList::AddEntries(const std::vector<std::any>& data) {
    // Refusals are dropped: six entries offered to an empty 2 by 2 grid leave the first four in
    // it, and the caller is not told.
    for (const std::any& entry : data) (void)AddEntry(entry);
}

// ---------------------------------------------------------------------------
// pager

std::string VromiGridScrollPager::StripArguments(const std::string& message) {
    // "Show(int)" becomes "Show"; without a parenthesis find returns npos and the whole text is
    // kept.
    return message.substr(0, message.find('('));
}

engine::Vector2 VromiGridScrollPager::Step() const {
    const VromiGridScrollList* owner = list.get();
    return owner == nullptr ? engine::Vector2(1.0f, 1.0f) : owner->cellSize + owner->spacing;
}

void VromiGridScrollPager::Awake() {
    VromiGridScrollList* owner = GetComponent<VromiGridScrollList>();
    list = owner;
    if (owner == nullptr) return;
    // The callbacks live in the list and may outlast the pager. Through this reference they see
    // null after its destruction, and the list then reports its items without an offset.
    engine::Ref<VromiGridScrollPager> self = this;
    // This provider, the accessor and the counter must use the same offset: with 2 placeholders
    // among 10 items, 8 are reported and index 0 is catalogue item 2.
    owner->itemsProvider = [self](VromiItemCatalog& all) {
        std::vector<VromiItemCatalog::Item*> range;
        const int skip = self.get() != nullptr ? self->placeholderCount : 0;
        for (int i = skip; i < all.Count(); ++i) range.push_back(all.Get(i));
        return range;
    };
    owner->itemAccessor = [self](VromiItemCatalog& all, int index) {
        // Negative indices are rejected before the offset is added; otherwise -1 with 2
        // placeholders would reach placeholder 1.
        return index < 0 ? nullptr : all.Get(index + (self.get() != nullptr ? self->placeholderCount : 0));
    };
    owner->itemCounter = [self](const VromiItemCatalog& all) {
        // Before Start has added the placeholders the difference can be negative, hence the floor
        // of 0.
        return std::max(0, all.Count() - (self.get() != nullptr ? self->placeholderCount : 0));
    };
    owner->onScrollMoved.push_back([self] {
        if (VromiGridScrollPager* pager = self.get()) pager->OnScrollMoved();
    });
    owner->velocityHooks.push_back([self](int state, engine::Vector2& velocity) {
        if (const VromiGridScrollPager* pager = self.get()) pager->OnVelocity(state, velocity);
    });
    owner->positionFilter = [self](engine::Vector2& target) {
        if (const VromiGridScrollPager* pager = self.get()) pager->OnScrollTarget(target);
    };
}

void VromiGridScrollPager::Start() {
    VromiGridScrollList* owner = list.get();
    if (owner == nullptr) return;
    // The callbacks skip the first placeholderCount items whatever they are, so the placeholders
    // must enter the list ahead of real entries.
    for (int i = 0; i < placeholderCount; ++i)
        owner->AddItem(engine::GameObject::Create(std::string(kPlaceholderName)), engine::Vector2(0.0f, 0.0f));
}

void VromiGridScrollPager::OnScrollMoved() {
    const VromiGridScrollList* owner = list.get();
    if (owner == nullptr) return;
    const engine::Vector2 step = Step();
    const engine::Vector2 p = owner->get_ScrollPosition() / step;
    // Truncation goes towards zero, so half a step is added in the direction of travel to reach
    // the nearest cell: x runs negative and y positive. With a step of 100, four columns and a
    // position of (-230, 120), cx is -2 and cy is 1, giving index 2 + 4 = 6.
    const int cx = static_cast<int>(std::trunc(p.x - 0.5f));
    const int cy = static_cast<int>(std::trunc(p.y + 0.5f));
    const int index = -cx + owner->columns * cy;
    // Scrolling within one cell ends here, so the target hears only of changes.
    if (currentIndex == index) return;
    currentIndex = index;
    if (messageTarget.get() != nullptr && !indexMessage.empty())
        VromiObjectUtil::SendMessageIfPlaying(messageTarget.get(), StripArguments(indexMessage), index);
}

void VromiGridScrollPager::OnVelocity(int state, engine::Vector2& velocity) const {
    const VromiGridScrollList* owner = list.get();
    if (owner == nullptr || state == VromiScrollList::Held) return;
    if (snapStrength.x == 0.0f && snapStrength.y == 0.0f) return;
    const engine::Vector2 step = Step();
    const engine::Vector2 position = owner->get_ScrollPosition();
    engine::Vector2 p = position / step;
    const int count = owner->GetItemCount();
    p.x = std::min(p.x, static_cast<float>(owner->rows > 0 ? count / owner->rows : 0) - 1.0f);
    // The zero test avoids an integer division by zero; no columns or no items give a cap of -1.
    p.y = std::min(p.y, static_cast<float>(owner->columns > 0 ? count / owner->columns : 0) - 1.0f);
    const engine::Vector2 snap(std::trunc(p.x - 0.5f) * step.x, std::trunc(p.y + 0.5f) * step.y);
    // The pull grows with the distance: at -230 with the snap point at -200, a strength of 5 gives
    // a speed of 150.
    const engine::Vector2 pull((snap.x - position.x) * snapStrength.x, (snap.y - position.y) * snapStrength.y);
    // Each axis is taken over only once it is nearly still, so a fling runs on undisturbed. An
    // axis with strength 0 gets a pull of 0 and stops.
    if (std::fabs(velocity.x) < 0.5f) velocity.x = pull.x;
    if (std::fabs(velocity.y) < 0.5f) velocity.y = pull.y;
}

void VromiGridScrollPager::OnScrollTarget(engine::Vector2& target) const {
    const VromiGridScrollList* owner = list.get();
    if (owner == nullptr) return;
    const engine::Vector2 step = Step();
    const int usedColumns = std::min(owner->columns, placeholderCount + owner->GetItemCount());
    const float span = static_cast<float>(usedColumns - placeholderCount - 1) * step.x;
    // Five used columns, no placeholders and a step of 100 allow -400 to 0. With no entries the
    // span is negative, and clamp must not be called with its bounds reversed.
    target.x = span < 0.0f ? 0.0f : std::clamp(target.x, -span, 0.0f);
    // Content 500 high in a list of 300 with a gap of 10 scrolls up to 210; shorter content is
    // held at 0.
    target.y = std::clamp(target.y, 0.0f,
                          std::max(0.0f, owner->get_ContentHeight() - owner->get_Size().y + owner->spacing.y));
}

// ---------------------------------------------------------------------------
// speed cut-off

void VromiScrollSpeedCutoff::Awake() {
    VromiGridScrollList* owner = GetComponent<VromiGridScrollList>();
    list = owner;
    if (owner == nullptr) return;
    // As with the pager, the hook stays in the list and does nothing once this component is
    // destroyed.
    engine::Ref<VromiScrollSpeedCutoff> self = this;
    owner->velocityHooks.push_back([self](int state, engine::Vector2& velocity) {
        if (const VromiScrollSpeedCutoff* cutoff = self.get()) cutoff->OnVelocity(state, velocity);
    });
}

void VromiScrollSpeedCutoff::OnVelocity(int state, engine::Vector2& velocity) const {
    if (state != VromiScrollList::Held) return;
    // The combined speed is tested, not each axis: with a minimum of 5, (3, 3) is about 4.2 and
    // stops, while (0.1, 8) keeps both parts.
    if ((velocity.x != 0.0f || velocity.y != 0.0f) && velocity.get_magnitude() < minimumSpeed)
        velocity = engine::Vector2(0.0f, 0.0f);
}

}  // namespace game
