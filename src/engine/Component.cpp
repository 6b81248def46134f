/*
 * Ties a component to the engine's tracking for its whole lifetime and passes most other requests
 * on to its game object. Name and transform lookups also work while no game object is set, falling
 * back to the Object name or null. Tag, lookup and message calls dereference gameObject directly,
 * so they need an attached component.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace engine {

// The flag exists for its initialiser, which registers the type during static initialisation.
const bool Component::registered = [] {
    TypeRegistry::Register<Component, Object>("engine.Component");
    return true;
}();

Component::Component() {
    // The derived part is not built yet and gameObject is still null, so virtual calls on this
    // pointer reach only Component's own versions here.
    Engine::Track(this, true);
}

Component::~Component() {
    Engine::Track(this, false);
}

const std::string& Component::get_name() const {
    return gameObject != nullptr ? gameObject->get_name() : Object::get_name();
}

void Component::set_name(std::string name) {
    if (gameObject != nullptr)
        gameObject->set_name(std::move(name));
    else
        Object::set_name(std::move(name));
}

Transform* Component::get_transform() const {
    return gameObject != nullptr ? gameObject->get_transform() : nullptr;
}

const std::string& Component::get_tag() const {
    return gameObject->get_tag();
}

void Component::set_tag(std::string tag) {
    gameObject->set_tag(std::move(tag));
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject->CompareTag(tag);
}

Component* Component::GetComponent(const TypeInfo& type) const {
    return gameObject->GetComponent(type);
}

void Component::SendMessage(const std::string& method, std::any value, SendMessageOptions options) const {
    gameObject->SendMessage(method, std::move(value), options);
}

// Without this overload, options passed as the second argument would convert to std::any and
// travel as the message's value.
void Component::SendMessage(const std::string& method, SendMessageOptions options) const {
    gameObject->SendMessage(method, {}, options);
}

void Component::SendMessageUpwards(const std::string& method, std::any value, SendMessageOptions options) const {
    gameObject->SendMessageUpwards(method, std::move(value), options);
}

void Component::SendMessageUpwards(const std::string& method, SendMessageOptions options) const {
    gameObject->SendMessageUpwards(method, {}, options);
}

void Component::BroadcastMessage(const std::string& method, std::any value, SendMessageOptions options) const {
    gameObject->BroadcastMessage(method, std::move(value), options);
}

void Component::BroadcastMessage(const std::string& method, SendMessageOptions options) const {
    gameObject->BroadcastMessage(method, {}, options);
}

}  // namespace engine
