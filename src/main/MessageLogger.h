#pragma once

#include <string>

#include "engine/MonoBehaviour.h"

namespace runner {

// The boot scene's probe: logs the engine messages it receives (Update only the
// first time and then as a count) and asks the application to quit after
// `quitAfterSeconds` of game time, so a bare run ends by itself.
class MessageLogger : public engine::MonoBehaviour {
public:
    float quitAfterSeconds = 0.0f;  // 0: never quits by itself

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDisable() override;
    void OnDestroy() override;

    void QuitNow();

    [[nodiscard]] int get_updateCount() const { return updateCount; }

private:
    void Note(const std::string& message);

    int updateCount = 0;
};

}  // namespace runner
