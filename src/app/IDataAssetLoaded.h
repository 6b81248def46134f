#pragma once

namespace game {

// A record that completes itself once its fields are read: called after every
// record of its document (or record prefab) exists, once per load.
class IDataAssetLoaded {
public:
    virtual ~IDataAssetLoaded() = default;
    virtual void OnDataAssetLoaded() = 0;
};

}  // namespace game
