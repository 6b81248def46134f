#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/ContentPath.h"
#include "engine/MonoBehaviour.h"
#include "vromi/VromiActionList.h"
#include "vromi/VromiProcessSequencer.h"

namespace engine {
class GameObject;
}

namespace game {

class VromiStateSettings;

// A screen or popup of a UI state machine. Its object's name is the state's
// "object name" (initial state, persisted state); `stateName` and
// `alternateName` are what actions match. The content exists between Load and
// Unload, as a child of the state's object, and its process components make up
// the sequencer's groups for as long as it exists.
class VromiStateBase : public engine::MonoBehaviour {
public:
    using LoadedCallback = std::function<void(engine::GameObject* content)>;

    std::string stateName;
    bool closeOnRepeat = false;
    std::string alternateName;
    bool allowInputInTransition = false;
    VromiActionList enterActions;
    VromiActionList enteredActions;
    VromiActionList exitActions;
    // Placement of a spawned instance: 0 keep world pose, 1 add the parent's
    // local position, 2 keep the local position, 3 at the origin; other values
    // leave it unparented.
    int transformMode = 0;
    ContentPath settingsPath;
    VromiProcessSequencer sequencer;
    bool alwaysNew = false;

    // content: Load may call back before it returns
    virtual void Load(LoadedCallback onLoaded) = 0;
    virtual void Unload() = 0;
    virtual void ApplyTransform(engine::GameObject* instance, engine::GameObject* parent);
    // The content object shown while the state is loaded; null for none.
    [[nodiscard]] virtual engine::GameObject* get_ContentObject() const { return nullptr; }

    // names (ordinal)
    [[nodiscard]] bool MatchesName(const std::string& name) const { return name == stateName || name == alternateName; }
    [[nodiscard]] const std::string& GetObjectName() const;

    // settings: the state's record, else the one at the fallback path
    [[nodiscard]] static std::shared_ptr<VromiStateSettings> LoadSettings(const ContentPath& path);
    // 0 without a record.
    [[nodiscard]] int GetPriority(const ContentPath& fallbackPath) const;
    // (0, 0) without a record.
    void GetInputLayer(const ContentPath& fallbackPath, int& layer, int& target) const;

protected:
    VromiStateBase() = default;

    // Places a spawned object and gathers its processes; null stays null.
    engine::GameObject* Adopt(engine::GameObject* instance);

private:
    static const bool registered;
    [[nodiscard]] std::shared_ptr<VromiStateSettings> FindSettings(const ContentPath& fallbackPath) const;
};

}  // namespace game
