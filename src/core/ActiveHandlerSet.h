#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class InputCrawler;
class InputTrackingRecord;

// The objects that handled the latest down or moved event of the touch. An
// object keeps receiving the touch's moves only while it handles them and
// stays under the touch; when it declines or the touch leaves it, it gets one
// release event. Up events go wherever the trace finds, without releases.
class ActiveHandlerSet {
public:
    // Down and up: emptied without notice. Moved: members no longer under the
    // touch are released.
    void PreDispatch(InputCrawler& crawler, const InputTrackingRecord& record);
    // Down and moved: members that did not handle the event are released; the
    // set becomes the record's handled-by list.
    void PostDispatch(InputCrawler& crawler, const InputTrackingRecord& record);

    void AddUnique(engine::GameObject* object);
    [[nodiscard]] bool HasAny() const { return !objects.empty(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& get_Objects() const { return objects; }

private:
    // Removes the member, then sends it a release event at the record's position
    // and id. A destroyed member is dropped without one.
    void Release(InputCrawler& crawler, const InputTrackingRecord& record, engine::GameObject* member);

    std::vector<engine::Ref<engine::GameObject>> objects;
};

}  // namespace game
