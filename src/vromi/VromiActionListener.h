#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

// The argument of the method listener's message: who sent the action, with what.
struct VromiActionArgs {
    engine::Ref<engine::GameObject> sender;
    std::any data;
};

// A handler that takes one named action and does one thing with it. It consumes
// the action unless `passThrough` is set (other handlers on the same object are
// still asked either way; the dispatch asks a whole level).
class VromiActionListener : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* kMenuPath = "Vromi/Vromi Listener Single";
    std::string action;
    bool passThrough = false;

    // False for any other action (ordinal comparison); otherwise OnAction, then !passThrough.
    bool HandleAction(const std::string& incoming, engine::GameObject* sender, const std::any& data) override;

    // Sends the message `methodName` to the component's object with a
    // VromiActionArgs argument; a receiver is required (the engine logs its absence).
    static void SendMethodMessage(const engine::Component& component, const std::string& methodName,
                                  engine::GameObject* sender, const std::any& data);

protected:
    virtual void OnAction(engine::GameObject* sender, const std::any& data) = 0;

private:
    static const bool registered;
};

// Calls a method of its own object.
class VromiMethodListener : public VromiActionListener {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Listener - Method";
    std::string methodName;

protected:
    void OnAction(engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

// Plays a UI sound (VromiSound) from its own object.
class VromiSoundListener : public VromiActionListener {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Listener - Play Sound";
    std::string soundName;

protected:
    void OnAction(engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

// Writes its text value under its key into the persistent data cache.
class VromiSetPersistentListener : public VromiActionListener {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Listener - SetPersistent";
    std::string key;
    std::string value;

protected:
    void OnAction(engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

// Sends each non-empty action of its list, in order, with the same sender and data.
class VromiSplitterListener : public VromiActionListener {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Listener - Splitter";
    std::vector<std::string> actions;

protected:
    void OnAction(engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

}  // namespace game
