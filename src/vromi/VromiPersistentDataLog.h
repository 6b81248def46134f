#pragma once

#include "engine/Ref.h"
#include "vromi/VromiLogBase.h"
#include "vromi/VromiPersistentDataCache.h"

namespace game {

// Receives the added, changed and removed entries of the persistent data cache.
// The hooks reach the log that woke last, while it lives; its handlers record
// nothing here (subclasses may).
class VromiPersistentDataLog : public VromiLogBase {
public:
    static constexpr const char* kMenuPath = "Vromi Data/Persistent Data Log";
    using PersistentData = VromiPersistentDataCache::PersistentData;

    static void LogAdded(const PersistentData& data);
    static void LogChanged(const PersistentData& data);
    static void LogRemoved(const PersistentData& data);
    [[nodiscard]] static VromiPersistentDataLog* get_Instance() { return instance.get(); }

    void Awake() override { instance = this; }

protected:
    virtual void OnAdded(const PersistentData&) {}
    virtual void OnChanged(const PersistentData&) {}
    virtual void OnRemoved(const PersistentData&) {}

private:
    static const bool registered;
    static inline engine::Ref<VromiPersistentDataLog> instance;
};

}  // namespace game
