#include "screens/PopupStack.h"

namespace game {

void PopupStack::Push(std::string title, std::string message, bool flag, PopupCallback callback) {
    popups.push_back({std::move(title), std::move(message), flag, std::move(callback)});
}

void PopupStack::CloseTop() {
    if (popups.empty()) return;
    PopupCallback callback = std::move(popups.back().callback);
    popups.pop_back();
    if (callback) callback();
}

}  // namespace game
