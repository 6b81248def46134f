/*
 * Keeps one monitor component alive across scenes and turns a low-memory warning into an unload of
 * unused assets. Create adds the component, Awake claims the static instance, and Start gives the
 * native side the object and method names through which the warning comes back. OnMemoryWarning
 * then starts UnloadRoutine, which takes a resident-size reading on each side of the unload.
 */
#include "services/MemoryMonitor.h"

#include <cmath>
#include <memory>

#include "engine/Application.h"
#include "engine/AsyncOperation.h"
#include "engine/GC.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "services/DeviceInfo.h"
#include "services/NativeUtilities.h"

namespace game {

const bool MemoryMonitor::registered = [] {
    engine::TypeRegistry::Register<MemoryMonitor, engine::MonoBehaviour>("MemoryMonitor")
        .Field("trackOnStart", &MemoryMonitor::trackOnStart)
        .Field("unloadOnMemoryWarning", &MemoryMonitor::unloadOnMemoryWarning)
        .Method(kWarningMethod, &MemoryMonitor::OnMemoryWarning);
    return true;
}();

void MemoryMonitor::Create() {
    if (instance != nullptr || DeviceInfo::get_IsQuitting()) return;
    engine::GameObject::Create(kObjectName)->AddComponent<MemoryMonitor>();
}

void MemoryMonitor::DestroyInstance() {
    if (instance != nullptr) engine::Object::Destroy(instance->get_gameObject());
}

void MemoryMonitor::Awake() {
    if (instance == nullptr) {
        instance = this;
        engine::Object::DontDestroyOnLoad(get_gameObject());
    } else {
        engine::Object::Destroy(this);
    }
}

void MemoryMonitor::Start() {
    // A duplicate must not redirect the warnings to its own object.
    if (instance != this) return;
    NativeUtilities::SetMemoryWarningHandler(get_gameObject()->get_name(), kWarningMethod);
    set_Tracking(trackOnStart);
}

void MemoryMonitor::OnDestroy() {
    // A duplicate going away must leave the live instance's pointer in place.
    if (instance == this) instance = nullptr;
}

void MemoryMonitor::set_Tracking(bool value) {
    // Setting true twice takes no second sample; switch tracking off first to get a fresh one.
    if (value == tracking) return;
    tracking = value;
    if (!tracking) return;
    const auto megabytes =
        static_cast<float>(static_cast<double>(NativeUtilities::GetResidentMemory()) * (1.0 / 1048576.0));
    // Cuts to two decimals instead of rounding: 123.456 becomes 12345, then 123.45.
    sampledMemory = static_cast<float>(static_cast<int>(megabytes * 100.0f)) / 100.0f;
}

void MemoryMonitor::OnMemoryWarning(const std::string& text) {
    (void)text;
    if (unloadOnMemoryWarning) StartCoroutine(UnloadRoutine());
}

engine::IEnumerator MemoryMonitor::UnloadRoutine() {
    residentBefore = NativeUtilities::GetResidentMemoryMB();
    const std::shared_ptr<engine::AsyncOperation> operation = engine::Resources::UnloadUnusedAssets();
    while (operation != nullptr && !operation->get_isDone()) co_yield operation;
    // In the editor the earlier value stays, though the unload is still counted.
    if (!engine::Application::get_isEditor()) residentAfter = NativeUtilities::GetResidentMemoryMB();
    ++unloads;
}

engine::IEnumerator MemoryMonitor::CollectionRoutine(int generation) {
    co_yield nullptr;
    engine::GC::Collect(generation);
}

}  // namespace game
