#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "vromi/VromiStateBase.h"

namespace game {

// One requested state with the payload for its content.
class VromiStateEntry {
public:
    VromiStateEntry(VromiStateBase* state_, int priority_, std::any data_, bool alternate_)
        : state(state_), data(std::move(data_)), priority(priority_), alternate(alternate_) {}

    engine::Ref<VromiStateBase> state;
    std::any data;
    // Set by the popup queue only.
    int priority = 0;
    // Requested by the alternate name: the processes run their alternate start
    // while this entry is entered or left.
    bool alternate = false;

    // Whether two payloads are the same object: both empty, or the same engine
    // object or shared object. Other values are copies, never the same.
    [[nodiscard]] static bool IsSameData(const std::any& a, const std::any& b);
};

using VromiStateEntryPtr = std::shared_ptr<VromiStateEntry>;

// The entries of a machine, bottom first; the last is the current one.
class VromiStateStack {
public:
    // access
    [[nodiscard]] int get_Count() const { return static_cast<int>(entries.size()); }
    // ArgumentOutOfRangeException outside 0..Count-1.
    [[nodiscard]] const VromiStateEntryPtr& At(int index) const;
    void Set(int index, VromiStateEntryPtr entry);
    [[nodiscard]] VromiStateEntryPtr Peek() const { return entries.empty() ? nullptr : entries.back(); }
    [[nodiscard]] const std::vector<VromiStateEntryPtr>& get_Entries() const { return entries; }

    // changes
    VromiStateEntryPtr Push(VromiStateEntryPtr entry);
    // Unloads the top state's content, then removes its entry; nothing when empty.
    void Pop();
    // Inserted below the first entry (from the bottom) of strictly greater
    // priority, so equal priorities keep their arrival order with the newest
    // nearest the top; false (nothing inserted) when there is none.
    bool InsertByPriority(const VromiStateEntryPtr& entry);
    // The first match from the bottom (or every match with `all`), without the
    // top entry when `spareTop`; removed without unloading.
    std::vector<VromiStateEntryPtr> RemoveMatching(const std::string& name, bool all, bool spareTop);

    // data for the next entry that has none
    void set_PendingData(std::any data) { pendingData = std::move(data); }
    [[nodiscard]] std::any TakePendingData() { return std::exchange(pendingData, std::any()); }

    // lookups
    // The topmost entry of the state, or null.
    [[nodiscard]] VromiStateEntryPtr FindByState(const VromiStateBase* state) const;
    VromiStateEntryPtr SetDataForState(const VromiStateBase* state, std::any data);
    // Empty when the state has no entry.
    [[nodiscard]] std::any GetDataForState(const VromiStateBase* state) const;
    // The first entry from the bottom whose state matches the name, or null.
    [[nodiscard]] VromiStateEntryPtr FindByName(const std::string& name) const;

    // "3 entries, top Shop: | Menu (0) | Shop (5) |"
    [[nodiscard]] std::string Describe() const;

private:
    std::vector<VromiStateEntryPtr> entries;
    std::any pendingData;
};

}  // namespace game
