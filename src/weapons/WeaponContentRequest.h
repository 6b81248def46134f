#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Texture.h"

namespace game {

class WeaponContentTracker;
class WeaponDefinition;
class WeaponModelDefinition;
class WeaponRecord;

// A callback of several targets: invoking it calls every target, in the order
// they were added, with the same arguments. One made from a callable holds it.
template <class... Args>
class WeaponMulticastCallback {
public:
    using Target = std::function<void(Args...)>;

    WeaponMulticastCallback() = default;
    template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, WeaponMulticastCallback>)
    WeaponMulticastCallback(F&& target) {  // NOLINT(google-explicit-constructor): a callable stands for its callback
        Add(Target(std::forward<F>(target)));
    }

    // An empty target is not added.
    void Add(Target target) {
        if (target) targets.push_back(std::move(target));
    }
    void Invoke(Args... args) const {
        // A copy: a target may add targets.
        const std::vector<Target> running = targets;
        for (const Target& target : running) target(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    [[nodiscard]] explicit operator bool() const { return !targets.empty(); }
    [[nodiscard]] std::size_t get_TargetCount() const { return targets.size(); }

private:
    std::vector<Target> targets;
};

// Receives an assembled gun model (null when its content failed) and its record.
using WeaponContentLoadedCallback = WeaponMulticastCallback<engine::GameObject*, WeaponRecord*>;
// Receives the model object of one part (null when none) and the part.
using WeaponModelLoadedCallback = WeaponMulticastCallback<engine::GameObject*, WeaponDefinition*>;

// A gun or part whose content was found missing.
class PendingContentRecord {
public:
    static constexpr const char* kFormat = "content '{0}' of weapon {1}, part {2}";
    static constexpr const char* kPlaceholder = "(none)";

    PendingContentRecord() = default;
    PendingContentRecord(std::string contentName_, WeaponDefinition* weapon_, WeaponDefinition* part_)
        : contentName(std::move(contentName_)), weapon(weapon_), part(part_) {}

    [[nodiscard]] const std::string& get_ContentName() const { return contentName; }
    [[nodiscard]] WeaponDefinition* get_Weapon() const { return weapon; }
    [[nodiscard]] WeaponDefinition* get_Part() const { return part; }
    // A destroyed part counts as none.
    [[nodiscard]] bool get_IsModel() const;
    [[nodiscard]] bool get_IsPart() const { return !get_IsModel(); }
    [[nodiscard]] std::string ToString() const;

private:
    std::string contentName;
    WeaponDefinition* weapon = nullptr;
    WeaponDefinition* part = nullptr;
};

// One whole-gun content request: counts the answers for the model's content
// names and, after the last one, assembles the model object (prefab copy,
// missing clips, texture, attachment) and hands it over exactly once.
class WeaponContentRequest {
public:
    // Renderers whose lower-cased name holds this keep their own material.
    static constexpr const char* kKeepMaterialMarker = "_keep";

    WeaponContentRequest(int expected_, WeaponModelDefinition* modelDefinition_, WeaponContentLoadedCallback callback_,
                         WeaponRecord* record_, WeaponContentTracker* tracker_)
        : expected(expected_),
          modelDefinition(modelDefinition_),
          callback(std::move(callback_)),
          record(record_),
          tracker(tracker_) {}

    void OnEntryReady(bool ok);
    // Gives every renderer below the object (inactive ones too) its own
    // material with the texture, except those whose name holds the marker.
    static void ApplyModelTexture(engine::GameObject* object, engine::Texture* texture);

    [[nodiscard]] std::int32_t get_Answered() const { return answered; }
    [[nodiscard]] bool get_AllOk() const { return allOk; }
    [[nodiscard]] std::int32_t get_Expected() const { return expected; }

private:
    [[nodiscard]] engine::GameObject* Assemble() const;
    void CopyClips(engine::GameObject* object) const;
    void ApplyTexture(engine::GameObject* object) const;
    void AddAttachment(engine::GameObject* object) const;

    std::int32_t answered = 0;
    bool allOk = true;
    std::int32_t expected = 0;
    WeaponModelDefinition* modelDefinition = nullptr;
    WeaponContentLoadedCallback callback;
    WeaponRecord* record = nullptr;
    WeaponContentTracker* tracker = nullptr;
};

}  // namespace game
