#pragma once

#include <any>
#include <string>

#include "engine/Component.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class VromiText;

// Reveals a text one character (UTF-8 sequence) per step, 0.02 s apart; a markup tag ("<...>")
// appears whole together with the character after it. The text is the
// widget's own at start, or the translation of the key its action carries.
class TypewriterText : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* ShowAction = "ShowTypewriterText";
    static constexpr float StepSeconds = 0.02f;

    engine::Ref<VromiText> text;
    // With both, the widget is as wide as the distance between them.
    engine::Ref<engine::Component> leftAnchor;
    engine::Ref<engine::Component> rightAnchor;

    void Start() override;
    void Update() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // Shows the next character (or tag and character) when there is one.
    void Step();

    [[nodiscard]] int get_ShownCount() const { return shownCount; }
    [[nodiscard]] const std::string& get_FullText() const { return fullText; }
    // Seconds to the next step; 0 once everything is shown.
    [[nodiscard]] float get_StepTimer() const { return stepTimer; }

private:
    void SetShown(const std::string& value);

    int shownCount = 0;
    std::string fullText;
    float stepTimer = 0.0f;

    static const bool registered;
};

}  // namespace game
