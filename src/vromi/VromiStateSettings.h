#pragma once

#include <memory>
#include <string>

#include "content/ContentPath.h"
#include "engine/ScriptableObject.h"

namespace game {

// A state's content-store record: its priority in a popup queue, its input
// layer and a placement override. Machines keep a fallback record of this type.
class VromiStateSettings : public engine::ScriptableObject {
public:
    // A value of the content enumeration VromiStatePriority ("VromiStatePriority.High").
    ContentPath priority;
    // 0 = no input layer, 1 and 2 = the input manager's routing side.
    int inputTarget = 0;
    // A value of the content enumeration VromiStateExclusiveLayer.
    ContentPath exclusiveLayer;
    // 0 = keep the state's own placement; otherwise it replaces it.
    int transformMode = 0;

    // The record at the path; null for an empty or malformed path, while the
    // content store is not ready, or when it holds no such record.
    [[nodiscard]] static std::shared_ptr<VromiStateSettings> Load(const ContentPath& path);
    // The number of a content enumeration value ("Folder.Name"), as ContentEnum
    // gives it; 0 for a null path.
    [[nodiscard]] static int ResolveEnum(const ContentPath& path);

private:
    static const bool registered;
};

}  // namespace game
