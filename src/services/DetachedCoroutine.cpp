/*
 * Runs a routine nested inside a second one on the service host, so that the handle Start acquires
 * is released once the routine has ended, or at once when there is no host.
 */
#include "services/DetachedCoroutine.h"

#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "services/ServiceHost.h"

namespace game {

namespace {

// Runs the routine nested on the host and gives the use back when it has ended.
engine::IEnumerator RunAndRelease(std::shared_ptr<ServiceHostHandle> handle, engine::IEnumerator routine) {
    ServiceHost* host = handle->GetHost();
    if (host == nullptr) {
        engine::Debug::LogError("The service host went away before a detached routine could start; it is dropped.");
        handle->Release();
        co_return;
    }
    // Release has to stay behind this yield, which resumes only when the nested routine has
    // finished.
    co_yield host->StartCoroutine(std::move(routine));
    handle->Release();
}

}  // namespace

engine::Coroutine DetachedCoroutine::Start() {
    if (!routine.IsValid()) return {};
    std::shared_ptr<ServiceHostHandle> handle = ServiceHostHandle::AcquireHandle();
    ServiceHost* host = handle->GetHost();
    // The routine has not been moved from at this point, so a later Start can still try again.
    if (host == nullptr) {
        handle->Release();
        return {};
    }
    return host->StartCoroutine(RunAndRelease(handle, std::move(routine)));
}

}  // namespace game
