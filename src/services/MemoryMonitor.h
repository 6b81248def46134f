#pragma once

#include <string>

#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"

namespace game {

// Listens for the device's low-memory warnings (one per process, on a
// persistent object) and, when configured to, releases the assets no longer
// used. Can sample the process's resident size and collect garbage on the
// next frame.
class MemoryMonitor : public engine::MonoBehaviour {
public:
    static constexpr const char* kObjectName = "MemoryMonitor";
    static constexpr const char* kWarningMethod = "OnMemoryWarning";

    // instance
    [[nodiscard]] static MemoryMonitor* get_Instance() { return instance; }
    // A new persistent object with a monitor, unless there is one or the
    // application is quitting.
    static void Create();
    // Destroys the instance's object (end of frame).
    static void DestroyInstance();

    // settings
    bool trackOnStart = false;
    bool unloadOnMemoryWarning = true;

    // tracking
    [[nodiscard]] bool get_Tracking() const { return tracking; }
    // Switching it on samples the resident size.
    void set_Tracking(bool value);
    // Resident megabytes, two decimals, from the last switch-on.
    [[nodiscard]] float get_SampledMemory() const { return sampledMemory; }
    // Resident megabytes before and after the last unload (0 until then).
    [[nodiscard]] float get_ResidentBeforeUnload() const { return residentBefore; }
    [[nodiscard]] float get_ResidentAfterUnload() const { return residentAfter; }
    [[nodiscard]] int get_UnloadCount() const { return unloads; }

    // Releases unused assets and records the resident size around it.
    [[nodiscard]] engine::IEnumerator UnloadRoutine();
    // Waits one frame, then runs a garbage collection of `generation`; a
    // negative generation fails at that step (ArgumentOutOfRangeException).
    [[nodiscard]] static engine::IEnumerator CollectionRoutine(int generation);

    // messages
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The native memory warning; the text is ignored.
    void OnMemoryWarning(const std::string& text);

    static const bool registered;

private:
    static inline MemoryMonitor* instance = nullptr;
    float sampledMemory = 0.0f;
    bool tracking = false;
    float residentBefore = 0.0f;
    float residentAfter = 0.0f;
    int unloads = 0;
};

}  // namespace game
