/*
 * Gives each delayed action an object of its own, whose coroutine counts the frames, runs the
 * action and then destroys the object.
 */
#include "profile/store/DelayedAction.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool DelayedAction::registered = [] {
    engine::TypeRegistry::Register<DelayedAction, engine::MonoBehaviour>("DelayedAction");
    return true;
}();

void DelayedAction::Run(int frames, std::function<void()> action) {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(object);
    auto* timer = object->AddComponent<DelayedAction>();
    // Both fields must be set before the coroutine starts, because with 0 frames Wait runs the
    // action at once.
    timer->frames = frames;
    timer->action = std::move(action);
    timer->StartCoroutine(timer->Wait());
}

engine::IEnumerator DelayedAction::Wait() {
    for (int count = 0; count < frames; ++count) co_yield nullptr;
    if (action) action();
    engine::Object::Destroy(get_gameObject());
}

}  // namespace game
