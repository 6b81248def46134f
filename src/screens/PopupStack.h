#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class VromiButton;
class VromiText;

// 0: information (no choice buttons); 1: confirm on the first choice button;
// 2: confirm on the second choice button.
enum class PopupKind : std::int32_t { Single = 0, ConfirmFirst = 1, ConfirmSecond = 2 };
enum class PopupResult : std::int32_t { Confirmed = 0, Cancelled = 1 };

// Called with the popup's object while it is alive (else null), the user data
// given to Push and the result.
using PopupCallback = std::function<void(engine::GameObject* popup, const std::any& userData, PopupResult result)>;

struct PopupEntry {
    std::string message;
    PopupKind kind = PopupKind::Single;
    engine::Ref<engine::GameObject> popupObject;
    std::any userData;
    PopupCallback callback;  // empty without a callback or without a view
};

// The view on the popup prefab's root: shows the message and turns its buttons'
// actions into a close request.
class PopupView : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    using CloseHandler = std::function<void(PopupResult)>;

    static constexpr const char* ConfirmAction = "PopupConfirm";
    static constexpr const char* CancelAction = "PopupCancel";
    static constexpr const char* CloseAction = "PopupClose";
    static constexpr const char* ConfirmLabelKey = "PopupConfirmLabel";
    static constexpr const char* CancelLabelKey = "PopupCancelLabel";
    static constexpr const char* CancelSound = "PopupCancelSound";
    static constexpr const char* InvalidKindMessage = "Unknown popup kind: ";

    engine::Ref<VromiText> messageText;
    engine::Ref<engine::Component> singleButtonGroup;
    engine::Ref<VromiButton> firstButton;
    engine::Ref<VromiButton> secondButton;

    // Throws ArgumentOutOfRangeException for a kind outside 0-2.
    void Setup(const std::string& message, PopupKind kind, CloseHandler onClose);
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
    CloseHandler closeHandler;
};

// The one modal popup service: shows the newest popup only, disables the
// frame's two buttons while any is open and pauses the game clock in a set-up
// mission.
class PopupStack : public Singleton<PopupStack> {
public:
    static constexpr const char* PrefabResource = "UI/PopupPrefab";

    PopupStack() = default;

    void Push(const std::string& message, PopupKind kind, PopupCallback callback = nullptr, std::any userData = {});
    // Closes the top popup with the result; nothing when none is open.
    void Pop(PopupResult result);
    void CancelTop() { Pop(PopupResult::Cancelled); }

    [[nodiscard]] const PopupEntry* get_Top() const { return popups.empty() ? nullptr : &popups.back(); }
    [[nodiscard]] bool get_IsShowing() const { return get_Top() != nullptr; }
    [[nodiscard]] const std::vector<PopupEntry>& get_Popups() const { return popups; }

private:
    std::vector<PopupEntry> popups;
    engine::Ref<engine::GameObject> popupPrefab;
    bool savedFirstButtonActive = false;
    bool savedSecondButtonActive = false;
};

}  // namespace game
