#pragma once

#include <string>
#include <vector>

#include "core/ActivatingBehaviour.h"
#include "vromi/VromiPersistentDataRef.h"

namespace game {

// The UI actions sent when a watched value turns into `value`.
struct SendActionMapping {
    std::string value;
    std::vector<std::string> actions;
};

// Sends UI actions, from its own object, when a string in the persistent data
// cache changes to a mapped value. It listens to its key while enabled: one
// handler from activation to disable, so each change is acted on once however
// often the component was enabled.
class VromiPersistentAdapterSendAction : public ActivatingBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi Data/Persistent Adapter SendAction";
    std::vector<SendActionMapping> mappings;
    VromiPersistentDataRef data;
    // The value last acted on.
    std::string lastValue;
    // The value present at activation sends nothing (it only becomes the last value).
    bool ignoreInitialValue = true;
    // A value equal to the last one sends nothing.
    bool onlyWhenChanged = true;

    // The cached string of the key; empty for no value. A value of another
    // type throws InvalidCastException.
    [[nodiscard]] std::string get_CurrentValue() const;

    // Acts on the current value: records it and sends its mapping's actions.
    void Apply();
    // Null for the empty value and for a value without a mapping.
    [[nodiscard]] const SendActionMapping* FindMapping(const std::string& value) const;
    void SendActions(const SendActionMapping* mapping);

    // messages
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnActivated() override;

private:
    static const bool registered;
};

}  // namespace game
