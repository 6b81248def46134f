/*
 * Tracks which objects handled a touch and sends a release event to those that lose it.
 * PreDispatch runs before an event is delivered and drops members the touch has left; PostDispatch
 * runs afterwards and drops those that did not handle it. Both go through Release, which changes
 * the member list and can run handler code.
 */
#include "core/ActiveHandlerSet.h"

#include <algorithm>

#include "core/InputCrawler.h"
#include "core/InputTrackingRecord.h"

namespace game {

namespace {

bool Contains(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& entry) { return entry.get() == object; });
}

}  // namespace

void ActiveHandlerSet::PreDispatch(InputCrawler& crawler, const InputTrackingRecord& record) {
    const int kind = record.get_Event().get_Kind();
    if (kind == InputEventKind::Down || kind == InputEventKind::Up) {
        objects.clear();
    } else if (kind == InputEventKind::Moved) {
        // Release erases from objects, so the loop walks a copy.
        const std::vector<engine::Ref<engine::GameObject>> members = objects;
        for (const auto& member : members)
            if (member == nullptr || record.FindTarget(member.get()) == nullptr)
                Release(crawler, record, member.get());
    }
}

void ActiveHandlerSet::PostDispatch(InputCrawler& crawler, const InputTrackingRecord& record) {
    const int kind = record.get_Event().get_Kind();
    // An up event stops here, leaving the set as PreDispatch emptied it.
    if (kind != InputEventKind::Down && kind != InputEventKind::Moved) return;
    const std::vector<engine::Ref<engine::GameObject>> members = objects;
    // With members A and B and a record handled by B and C, A gets a release and the set becomes B
    // and C.
    for (const auto& member : members)
        if (member == nullptr || !Contains(record.get_HandledBy(), member.get()))
            Release(crawler, record, member.get());
    // Assigned after the releases, so it also replaces whatever a release handler added to the
    // set.
    objects = record.get_HandledBy();
}

void ActiveHandlerSet::AddUnique(engine::GameObject* object) {
    if (!Contains(objects, object)) objects.emplace_back(object);
}

void ActiveHandlerSet::Release(InputCrawler& crawler, const InputTrackingRecord& record,
                               engine::GameObject* member) {
    if (member == nullptr) {
        // Removes all destroyed members in one go; further null entries in the caller's copy then
        // find nothing to erase.
        objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& m) { return m == nullptr; }),
                      objects.end());
        return;
    }
    // An object listed twice (handled through a child record too) is released once.
    if (!Contains(objects, member)) return;
    // The member leaves the set before the event goes out, so a handler that looks at the set no
    // longer finds itself there.
    objects.erase(std::remove_if(objects.begin(), objects.end(), [member](const auto& m) { return m == member; }),
                  objects.end());
    const InputEvent& source = record.get_Event();
    InputEvent release(InputEventKind::Release, source.get_Id(), source.get_Position().x, source.get_Position().y);
    release.set_ReleasedObject(member);
    (void)crawler.DispatchDirect(release, member);
}

}  // namespace game
