#pragma once

#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// Publishes one scene object under a name while enabled, so that screens find
// it without a scene reference. Entries are shared by every component; the
// latest enable under a key wins and disabling any holder of the key removes it.
// Main thread only.
class NamedObjectRegistry : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Target;
    std::string Key;

    // Registers Target under Key (replacing an earlier entry); nothing without
    // a target or a key.
    void OnEnable() override;
    // Removes the entry under Key, whichever object it holds.
    void OnDisable() override;
    void OnDestroy() override;

    // The object registered under the key; null when none (or it was destroyed).
    [[nodiscard]] static engine::GameObject* Find(const std::string& key);
    // Whether any entry is registered.
    [[nodiscard]] static bool HasAny();
    // Forgets every entry (a restart, for tests).
    static void Clear();

private:
    static std::unordered_map<std::string, engine::Ref<engine::GameObject>>& Registry();
    static const bool registered;
};

}  // namespace game
