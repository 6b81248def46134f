#pragma once

namespace game {

// A record that completes itself once its fields are read: called after every
// record of its document (or record prefab) exists, once per load.
class IDataRecordInit {
public:
    virtual ~IDataRecordInit() = default;
    virtual void OnRecordLoaded() = 0;
};

}  // namespace game
