#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace game {

// The stack of popups over the screens. Each push shows a popup with its two
// texts on top of the others; its callback runs when it is closed.
class PopupStack : public Singleton<PopupStack> {
public:
    PopupStack() = default;

    using PopupCallback = std::function<void()>;
    struct Popup {
        std::string title;
        std::string message;
        bool flag = false;
        PopupCallback callback;
    };

    void Push(std::string title, std::string message, bool flag, PopupCallback callback);
    // Closes the top popup and runs its callback.
    void CloseTop();
    [[nodiscard]] bool get_IsShowing() const { return !popups.empty(); }
    [[nodiscard]] const std::vector<Popup>& get_Popups() const { return popups; }

private:
    std::vector<Popup> popups;
};

}  // namespace game
