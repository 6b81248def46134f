#pragma once

#include <any>
#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class LocationProgressPanel;

// The gate of the location progress screen: it fills the panel, becomes ready
// and takes the continue action once. Mode 0 is ready after readyDelay; mode 1
// when the won mission's slot ends its transition, or after readyDelay when no
// slot will report one (the mission is not shown or not completed, or the
// transition takes no time). Continuing goes to the game flow in mode 1 and
// leaves the mission in mode 0.
class LocationProgressScreen : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* ShowAction = "ShowLocationProgress";
    static constexpr const char* ContinueAction = "LocationProgressContinue";
    static constexpr const char* ReturnToMenuAction = "ReturnToMenu";

    engine::Ref<LocationProgressPanel> progressPanel;
    float readyDelay = 0.5f;
    bool isReady = false;
    bool continued = false;
    float countdown = 0.0f;

    // Stores the mode and sends the opening action from the sender.
    static void Show(int mode, engine::GameObject* sender);
    [[nodiscard]] static int get_Mode() { return mode; }

    void Start() override;
    void Update() override;
    void SetReady() { isReady = true; }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
    static inline int mode = 0;
};

}  // namespace game
