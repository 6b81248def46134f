#pragma once

#include <memory>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// A disabled component on its own persistent object that runs coroutines for plain
// service objects. It exists only while used: users hold counted handles, and the
// release of the last one destroys the host's object. Main thread only.
class ServiceHost : public engine::MonoBehaviour {
public:
    enum State { New = 0, Initialised = 1, Released = 2, DestroyedAfterRelease = 3 };

    static constexpr const char* kObjectName = "ServiceHost";

    // use counting
    // The live host, created when there is none (unless quitting), with one more
    // use counted. Null when quitting and no host was made before.
    [[nodiscard]] static ServiceHost* Acquire();
    // The live host, neither created nor counted.
    [[nodiscard]] static ServiceHost* get_Current() { return current.get(); }
    [[nodiscard]] static int get_UseCount() { return useCount; }
    // One use less when this is the current host; the last one destroys its object.
    void Release();

    // state
    void Initialise();
    [[nodiscard]] int get_State() const { return state; }
    // Two decimal digits drawn once at initialisation; identifies the host in logs.
    [[nodiscard]] const std::string& get_Identifier() const { return identifier; }

    // messages
    void Awake() override { Initialise(); }
    void OnDestroy() override;
    // No host is created after this, for the rest of the process.
    void OnApplicationQuit() override { quitting = true; }

private:
    static inline engine::Ref<ServiceHost> current;
    static inline int useCount = 0;
    static inline bool quitting = false;

    int state = New;
    std::string identifier;
};

// What a user of the host keeps: the host while it is held and alive, and one release.
class IServiceHostReference {
public:
    virtual ~IServiceHostReference() = default;
    [[nodiscard]] virtual ServiceHost* GetHost() const = 0;
    virtual void Release() = 0;
};

// One counted use of the service host.
class ServiceHostHandle final : public IServiceHostReference {
public:
    // Acquires the host and holds it (a handle on no host when none can be had).
    [[nodiscard]] static std::shared_ptr<ServiceHostHandle> AcquireHandle();
    explicit ServiceHostHandle(ServiceHost* host_) : host(host_) {}

    [[nodiscard]] ServiceHost* GetHost() const override { return held ? host.get() : nullptr; }
    // The first call gives the use back; later ones do nothing.
    void Release() override;
    [[nodiscard]] bool get_IsHeld() const { return held; }

private:
    bool held = true;
    engine::Ref<ServiceHost> host;
};

}  // namespace game
