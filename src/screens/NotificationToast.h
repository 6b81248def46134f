#pragma once

#include <any>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class VromiComponent;
class VromiText;

// One transient message panel. Its queue makes it and sets its text; the toast
// answers with the shown action after shownDelay and the finished action after
// its lifetime or when closed, each once. Closing destroys it; the end of its
// lifetime does not (the queue decides what comes next).
class NotificationToast : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    // The reward sequence flies its next group on the first and shows its next
    // message on the second.
    static constexpr const char* ToastShownAction = "RewardNextGroup";
    static constexpr const char* ToastFinishedAction = "RewardNextMessage";
    static constexpr const char* ToastExpandAction = "ToastExpand";
    static constexpr const char* ToastCloseAction = "ToastClose";
    static constexpr const char* ToastSoundName = "ToastAppear";

    engine::Ref<VromiText> messageText;
    engine::Ref<VromiComponent> firstView;
    engine::Ref<VromiComponent> secondView;
    float shownDelay = 0.0f;
    float lifetime = 0.0f;
    std::string soundName = ToastSoundName;

    // The text goes into the text widget (when there is one); the first view
    // then refits itself to it.
    void SetText(const std::string& text);
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    void Start() override;
    void Update() override;

    [[nodiscard]] bool get_ShownSent() const { return shownSent; }
    [[nodiscard]] bool get_FinishedSent() const { return finishedSent; }

private:
    void Expand();
    void Close();
    void SendFinished();

    float shownTimer = 0.0f;
    bool shownSent = false;
    float lifeTimer = 0.0f;
    bool finishedSent = false;

    static const bool registered;
};

}  // namespace game
