/*
 * Keeps a machine's requested states in a vector whose last element is the current one. Push and
 * Pop work at that end, while InsertByPriority and RemoveMatching also change entries below it.
 * Entries are shared pointers and are compared by identity, so two requests for one state stay
 * distinct. Pop is the one operation here that unloads a state's content.
 */
#include "vromi/VromiStateStack.h"

#include <algorithm>

#include "engine/Exceptions.h"
#include "engine/GameObject.h"

namespace game {

namespace {
// The pointer form of any_cast gives null on a type mismatch instead of throwing, so a payload
// that does not hold exactly T counts as not the same.
template <class T>
bool SamePointer(const std::any& a, const std::any& b) {
    const T* x = std::any_cast<T>(&a);
    const T* y = std::any_cast<T>(&b);
    return x != nullptr && y != nullptr && *x == *y;
}

std::string NameOf(const VromiStateEntryPtr& entry) {
    if (entry == nullptr || entry->state == nullptr) return "<none>";
    return entry->state->get_gameObject()->get_name();
}
}  // namespace

bool VromiStateEntry::IsSameData(const std::any& a, const std::any& b) {
    // If just one payload is empty the result is false; two empty ones are the same.
    if (!a.has_value() || !b.has_value()) return !a.has_value() && !b.has_value();
    if (a.type() != b.type()) return false;
    // The held type must be exactly one of these six. Two payloads holding the int 5 compare as
    // different, and so do two shared pointers of another element type, even to one object.
    return SamePointer<engine::Object*>(a, b) || SamePointer<engine::GameObject*>(a, b) ||
           SamePointer<const engine::Object*>(a, b) || SamePointer<std::shared_ptr<void>>(a, b) ||
           SamePointer<std::shared_ptr<const void>>(a, b) || SamePointer<std::shared_ptr<const std::any>>(a, b);
}

const VromiStateEntryPtr& VromiStateStack::At(int index) const {
    if (index < 0 || index >= get_Count()) throw engine::ArgumentOutOfRangeException("index");
    return entries[static_cast<std::size_t>(index)];
}

void VromiStateStack::Set(int index, VromiStateEntryPtr entry) {
    if (index < 0 || index >= get_Count()) throw engine::ArgumentOutOfRangeException("index");
    entries[static_cast<std::size_t>(index)] = std::move(entry);
}

VromiStateEntryPtr VromiStateStack::Push(VromiStateEntryPtr entry) {
    entries.push_back(entry);
    return entry;
}

void VromiStateStack::Pop() {
    if (entries.empty()) return;
    // This copy keeps the entry alive and identifiable while Unload runs, even if the stack drops
    // it meanwhile.
    const VromiStateEntryPtr top = entries.back();
    if (VromiStateBase* state = top->state.get()) state->Unload();
    // Unload may have changed the stack (a state's content sending actions).
    const auto it = std::find(entries.begin(), entries.end(), top);
    // The entry may by now lie below newer ones or be gone already, so it is erased by identity;
    // pop_back could remove the wrong entry.
    if (it != entries.end()) entries.erase(it);
}

bool VromiStateStack::InsertByPriority(const VromiStateEntryPtr& entry) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // With priorities 0, 5, 9 from the bottom, a new 5 goes in before the 9, giving 0, 5, 5,
        // 9. A new 9 finds nothing greater and is left to the caller.
        if ((*it)->priority > entry->priority) {
            entries.insert(it, entry);
            return true;
        }
    }
    return false;
}

std::vector<VromiStateEntryPtr> VromiStateStack::RemoveMatching(const std::string& name, bool all, bool spareTop) {
    std::vector<VromiStateEntryPtr> matching;
    for (const VromiStateEntryPtr& entry : entries) {
        if (entry->state == nullptr || !entry->state->MatchesName(name)) continue;
        matching.push_back(entry);
        // Without `all` the search ends at the lowest match, before the top is spared. If that
        // match is the top entry and `spareTop` is set, nothing is removed.
        if (!all) break;
    }
    if (spareTop && !entries.empty()) std::erase(matching, entries.back());
    for (const VromiStateEntryPtr& entry : matching) std::erase(entries, entry);
    return matching;
}

VromiStateEntryPtr VromiStateStack::FindByState(const VromiStateBase* state) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if ((*it)->state.get() == state) return *it;
    return nullptr;
}

VromiStateEntryPtr VromiStateStack::SetDataForState(const VromiStateBase* state, std::any data) {
    VromiStateEntryPtr entry = FindByState(state);
    // Without an entry for the state the data is dropped and null is returned.
    if (entry != nullptr) entry->data = std::move(data);
    return entry;
}

std::any VromiStateStack::GetDataForState(const VromiStateBase* state) const {
    const VromiStateEntryPtr entry = FindByState(state);
    return entry != nullptr ? entry->data : std::any();
}

VromiStateEntryPtr VromiStateStack::FindByName(const std::string& name) const {
    for (const VromiStateEntryPtr& entry : entries)
        if (entry->state != nullptr && entry->state->MatchesName(name)) return entry;
    return nullptr;
}

std::string VromiStateStack::Describe() const {
    std::string text = std::to_string(entries.size()) + " entries, top " + NameOf(Peek()) + ":";
    for (const VromiStateEntryPtr& entry : entries)
        text += " | " + NameOf(entry) + " (" + std::to_string(entry->priority) + ")";
    return text + " |";
}

}  // namespace game
