#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MonoBehaviour.h"

// A registered behaviour ("Tests.MessageRecorder") that appends
// "<game object name>.<Message>" to one shared log for every message it gets,
// so tests can assert message order across objects. The per-frame messages
// (FixedUpdate, Update, LateUpdate, OnGUI, OnDrawGizmos) are recorded only
// when `recordFrameMessages` is set. Registered methods for SendMessage and
// Invoke: "Ping" (logs ".Ping") and "Hit" (float; logs ".Hit(<amount>)").
class MessageRecorder : public engine::MonoBehaviour {
public:
    // the shared log
    [[nodiscard]] static std::vector<std::string>& Log();
    static void ClearLog();
    // The log's entries whose message (after the dot) is `message`, in order.
    [[nodiscard]] static std::vector<std::string> Entries(std::string_view message);

    // behaviour under test
    bool recordFrameMessages = false;
    // The message named here throws an InvalidOperationException after being logged.
    std::string throwIn;
    // Called after each logged message, with its name: lets a test act inside one.
    std::function<void(MessageRecorder& self, std::string_view message)> onMessage;
    int pings = 0;
    float lastHit = 0.0f;

    // messages
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { RecordFrame("FixedUpdate"); }
    void Update() override { RecordFrame("Update"); }
    void LateUpdate() override { RecordFrame("LateUpdate"); }
    void OnGUI() override { RecordFrame("OnGUI"); }
    void OnDrawGizmos() override { RecordFrame("OnDrawGizmos"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override {
        Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

    // methods called by name
    void Ping();
    void Hit(float amount);

private:
    void Record(std::string_view message);
    void RecordFrame(std::string_view message) {
        if (recordFrameMessages) Record(message);
    }
};
