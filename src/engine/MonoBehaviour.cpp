/*
 * Lets a behaviour start coroutines and delayed calls, directly or by method name. The work itself
 * is passed to the current Engine and its coroutine scheduler; this code checks beforehand that
 * the behaviour can run it. Names are resolved through the TypeRegistry, so a method has to be
 * registered to be found.
 */
#include "engine/MonoBehaviour.h"

#include <string>

#include "engine/CoroutineScheduler.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool MonoBehaviour::registered = [] {
    TypeRegistry::Register<MonoBehaviour, Behaviour>("engine.MonoBehaviour");
    return true;
}();

MonoBehaviour::~MonoBehaviour() {
    // Normally stopped at destruction; this covers a behaviour never attached.
    for (const auto& state : coroutines) {
        // Marked ended and cut loose before the frames go, so code that runs while they are
        // destroyed finds no owner to call back.
        state->ended = true;
        state->owner = nullptr;
        state->DestroyFrames();
    }
}

Coroutine MonoBehaviour::StartCoroutine(IEnumerator routine) {
    if (!routine.IsValid()) return {};
    GameObject* object = get_gameObject();
    Engine* engine = Engine::Current();
    if (object == nullptr || engine == nullptr || !IsAlive()) return {};
    if (!object->get_activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + get_name() + "' is inactive!",
                        this);
        return {};
    }
    return engine->coroutines->Start(*this, std::move(routine));
}

Coroutine MonoBehaviour::StartCoroutine(const std::string& methodName) {
    // typeid gives the most derived type, and dynamic_cast to void* the address of that whole
    // object, so the two match.
    const TypeInfo* type = TypeRegistry::Find(typeid(*this));
    IEnumerator routine = type != nullptr ? type->MakeRoutine(dynamic_cast<void*>(this), methodName) : IEnumerator();
    if (!routine.IsValid()) {
        Debug::LogError("Coroutine '" + methodName + "' couldn't be started!", this);
        return {};
    }
    return StartCoroutine(std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& coroutine) {
    // Ignores an empty handle and a coroutine that belongs to another behaviour.
    if (coroutine.state == nullptr || coroutine.state->owner != this) return;
    if (Engine* engine = Engine::Current()) engine->coroutines->Stop(coroutine.state);
}

void MonoBehaviour::StopAllCoroutines() {
    if (Engine* engine = Engine::Current()) engine->coroutines->StopAll(*this);
}

void MonoBehaviour::Invoke(const std::string& method, float time) {
    Schedule(method, time, 0.0f);
}

void MonoBehaviour::InvokeRepeating(const std::string& method, float time, float repeatRate) {
    // Written as a negated >= so that NaN is refused too. A rate of 0 must not get through, since
    // Invoke passes 0 to Schedule for a call without repetition.
    if (!(repeatRate >= 0.00001f)) {
        Debug::LogError(
            "InvokeRepeating " + GetTypeName() + "." + method + ": the repeat rate must be at least 0.00001", this);
        return;
    }
    Schedule(method, time, repeatRate);
}

void MonoBehaviour::Schedule(const std::string& method, float time, float repeatRate) {
    Engine* engine = Engine::Current();
    if (engine == nullptr || !IsAlive()) return;
    const TypeInfo* type = TypeRegistry::Find(typeid(*this));
    // Looked up now, so a wrong name is logged at the call and not when the time is up.
    const MethodInfo* target = type != nullptr ? type->FindMethod(method) : nullptr;
    if (target == nullptr) {
        Debug::LogError("Trying to Invoke method: " + GetTypeName() + "." + method + " couldn't be called.", this);
        return;
    }
    engine->AddInvoke(*this, *target, *type, method, time, repeatRate);
}

void MonoBehaviour::CancelInvoke() {
    if (Engine* engine = Engine::Current()) engine->CancelInvokes(*this, nullptr);
}

void MonoBehaviour::CancelInvoke(const std::string& method) {
    if (Engine* engine = Engine::Current()) engine->CancelInvokes(*this, &method);
}

bool MonoBehaviour::IsInvoking() const {
    return invokeCount > 0;
}

bool MonoBehaviour::IsInvoking(const std::string& method) const {
    const Engine* engine = Engine::Current();
    // The count is tested first, which saves the search when nothing is pending.
    return engine != nullptr && invokeCount > 0 && engine->HasInvoke(*this, method);
}

}  // namespace engine
