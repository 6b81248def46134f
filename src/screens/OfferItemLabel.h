#pragma once

#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class StoreItemDefinition;
class VromiText;

// The count and name of the store item the post-mission offer holds, with the
// item's display asset loaded and shown under the image object.
class OfferItemLabel : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> image;
    engine::Ref<VromiText> countText;
    engine::Ref<VromiText> nameText;

    void Start() override;
    // Nothing for an id that names no store item (exact case).
    void SetItemId(const std::string& id);
    void SetItem(StoreItemDefinition* item);

private:
    static const bool registered;
};

}  // namespace game
