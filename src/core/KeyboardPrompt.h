#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/PersistentMonoSingleton.h"

namespace engine {
class TouchScreenKeyboard;
}

namespace game {

// Asks the player for a line of text through the on-screen keyboard. The
// callback gets the text and whether it was accepted (false when cancelled)
// once the keyboard is done or closed; the prompt then removes itself.
class KeyboardPrompt : public PersistentMonoSingleton<KeyboardPrompt> {
public:
    using Callback = std::function<void(const std::string& text, bool accepted)>;

    // Opens an empty keyboard (autocorrection and multi-line on).
    static void Open(Callback callback);
    void Update() override;

    [[nodiscard]] const std::shared_ptr<engine::TouchScreenKeyboard>& get_Keyboard() const { return keyboard; }

private:
    static const bool registered;
    std::shared_ptr<engine::TouchScreenKeyboard> keyboard;
    Callback callback;
};

}  // namespace game
