#pragma once

#include <any>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class VromiText;

// A text panel that removes itself when its close action comes up from one of
// its children; every other action travels on.
class ClosableTextPanel : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* CloseAction = "CloseTextPanel";

    engine::Ref<VromiText> text;

    // Nothing without a text widget.
    void SetText(const std::string& value);
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // Hidden and detached now, destroyed at the end of the frame.
    void Close();

private:
    static const bool registered;
};

}  // namespace game
