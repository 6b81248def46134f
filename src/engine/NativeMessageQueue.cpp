/*
 * Collects entries under one lock and hands them out on the thread that calls Drain. The posting
 * functions append to a shared list; Drain takes that list away whole and sorts out each entry by
 * its kind: a callback first, then a pause, otherwise a message for a named object. The mutex and
 * the list are function-local statics, built on first use.
 */
#include "engine/NativeMessageQueue.h"

#include <mutex>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::vector<NativeMessageQueue::Message>& Pending() {
    static std::vector<NativeMessageQueue::Message> pending;
    return pending;
}

}  // namespace

void NativeMessageQueue::Post(std::string objectName, std::string methodName, std::string text) {
    std::lock_guard guard(Lock());
    Pending().push_back({std::move(objectName), std::move(methodName), std::move(text), std::nullopt, {}});
}

void NativeMessageQueue::PostApplicationPause(bool paused) {
    std::lock_guard guard(Lock());
    Pending().push_back({{}, {}, {}, paused, {}});
}

void NativeMessageQueue::PostCallback(std::function<void()> callback) {
    // An empty callback would look to Drain like a message for an object without a name, so it is
    // not queued.
    if (!callback) return;
    std::lock_guard guard(Lock());
    Pending().push_back({{}, {}, {}, std::nullopt, std::move(callback)});
}

std::size_t NativeMessageQueue::Drain() {
    std::vector<Message> batch;
    {
        std::lock_guard guard(Lock());
        // The swap keeps the lock short and leaves it free during delivery, so a callback can post
        // again without deadlocking on the non-recursive mutex.
        batch.swap(Pending());
    }
    std::size_t delivered = 0;
    for (Message& message : batch) {
        if (message.callback) {
            // A failing callback is the engine's to log; the rest of the batch still runs.
            try {
                message.callback();
            } catch (const std::exception& error) {
                Debug::LogException(error);
            }
            ++delivered;
            continue;
        }
        if (message.applicationPause) {
            if (Engine* world = Engine::Current()) {
                world->SendApplicationPause(*message.applicationPause);
                ++delivered;
            }
            continue;
        }
        GameObject* target = GameObject::Find(message.objectName);
        if (target == nullptr) continue;
        target->SendMessage(message.methodName, std::move(message.text), SendMessageOptions::DontRequireReceiver);
        // Counts once the object is found, even if nothing on it takes the message.
        ++delivered;
    }
    return delivered;
}

std::size_t NativeMessageQueue::get_pendingCount() {
    std::lock_guard guard(Lock());
    return Pending().size();
}

void NativeMessageQueue::Clear() {
    std::lock_guard guard(Lock());
    Pending().clear();
}

}  // namespace engine
