#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/IDataRecordInit.h"
#include "core/MulticastEvent.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

namespace engine {
class GameObject;
}

namespace game {

class ContentEntry;

// Names a prefab by folder and name. The prefab is loaded once through the
// content loader; instances come from the object pool and go back to it.
// Main thread only.
class PooledPrefabDefinition : public engine::ScriptableObject, public IDataRecordInit {
public:
    // content strings: a name containing one of these sets the matching switch
    static constexpr const char* kFirstNameLiteral = "Popup";
    static constexpr const char* kSecondNameLiteral = "Overlay";

    using ReadyCallback = std::function<void(engine::GameObject* instance, const std::any& userData)>;
    using Listeners = MulticastEvent<PooledPrefabDefinition*>;

    // stored fields
    [[nodiscard]] const std::string& get_Name() const { return name; }
    void set_Name(std::string value) { name = std::move(value); }
    [[nodiscard]] const std::string& get_Folder() const { return folder; }
    void set_Folder(std::string value) { folder = std::move(value); }
    [[nodiscard]] std::int32_t get_DisplayValue() const { return displayValue; }
    void set_DisplayValue(std::int32_t value) { displayValue = value; }
    [[nodiscard]] bool get_DisplaySwitch() const { return displaySwitch; }
    void set_DisplaySwitch(bool value) { displaySwitch = value; }

    // derived state
    // Path = folder joined with name as a file path (name alone for an empty
    // folder); the name switches from the literals. Runs after loading.
    void Refresh();
    void OnRecordLoaded() override { Refresh(); }
    [[nodiscard]] const std::string& get_Path() const { return path; }
    [[nodiscard]] bool get_FirstNameSwitch() const { return firstNameSwitch; }
    [[nodiscard]] bool get_SecondNameSwitch() const { return secondNameSwitch; }

    // listeners
    Listeners::HandlerId AddListener(Listeners::Handler listener) { return listeners.Add(std::move(listener)); }
    bool RemoveListener(Listeners::HandlerId id) { return listeners.Remove(id); }
    [[nodiscard]] Listeners& get_Listeners() { return listeners; }

    // instances
    // False (and no callback) for an empty path. Else true: once the prefab's
    // content is ready (at once from the built-in resources, or without a
    // catalogue entry; else when its entry is loaded or its download ends
    // well, a download in flight being joined), loads the prefab on first use,
    // takes an instance from the pool, puts it under `parent` (when given)
    // with its local rotation and scale reset and its local position kept, and
    // hands it to `ready` (null when the prefab is missing). A failed download,
    // or an entry on the device that fails to load, never calls back.
    bool RequestInstance(const ReadyCallback& ready, engine::GameObject* parent, std::any userData = {});
    // Detaches the instance keeping its world pose and returns it to the pool;
    // nothing for null.
    static void Despawn(engine::GameObject* instance);
    // False for an empty path; else true from the built-in resources or
    // without a catalogue entry, and otherwise whether the entry is available.
    [[nodiscard]] bool IsAvailable() const;
    [[nodiscard]] bool get_IsLoaded() const { return prefab.get() != nullptr; }
    [[nodiscard]] engine::GameObject* get_Prefab() const { return prefab.get(); }

    // ordering by name
    // 1 for null; else the culture-like ordering of the names (letters before
    // case, TextCase::CompareAsRead): -1, 0 or 1.
    [[nodiscard]] std::int32_t CompareTo(const PooledPrefabDefinition* other) const;
    // 1 when either is null.
    [[nodiscard]] static std::int32_t Compare(const PooledPrefabDefinition* a, const PooledPrefabDefinition* b);

private:
    static const bool registered;

    // The catalogue entry of the prefab (kept once found); null when none.
    std::shared_ptr<ContentEntry> ResolveEntry() const;
    void CompleteRequest(const ReadyCallback& ready, const engine::Ref<engine::GameObject>& parent,
                         const std::any& userData);

    std::string path;                     // run time
    mutable std::shared_ptr<ContentEntry> contentEntry;  // run time
    engine::Ref<engine::GameObject> prefab;  // run time
    bool firstNameSwitch = false;         // run time
    bool secondNameSwitch = false;        // run time
    std::string name;
    std::string folder;
    std::int32_t displayValue = 0;
    bool displaySwitch = false;
    Listeners listeners;
};

}  // namespace game
