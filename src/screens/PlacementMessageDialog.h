#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class PushMessage;
class VromiText;

// The popup of a message a content placement delivered: its text with either a
// close-only layout or an open button for the message's link. The link opens
// when the dialog goes away after the open button, and only when it is a link
// the game opens.
class PlacementMessageDialog : public MonoSingleton<PlacementMessageDialog>, public IVromiActionHandler {
public:
    static constexpr const char* OpenLinkAction = "PlacementOpenLink";
    static constexpr const char* DismissAction = "PlacementDismiss";
    static constexpr const char* PopupCloseAction = "PopupClose";
    static constexpr const char* CloseDialogAction = "CloseDialog";

    engine::Ref<VromiText> messageText;
    engine::Ref<engine::Component> plainGroup;
    engine::Ref<engine::Component> linkButtonGroup;
    engine::Ref<engine::Component> linkExtraGroup;

    // A message replaces the held one (other data leaves it); without any
    // message the dialog asks to be closed.
    void SetMessage(const std::any& data);
    [[nodiscard]] const std::shared_ptr<PushMessage>& get_Message() const { return message; }
    [[nodiscard]] bool get_OpenLinkOnClose() const { return openLinkOnClose; }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // Opened by the dialog states without data: shows the placement manager's
    // pending message (or closes when there is none).
    void Start() override;
    void OnDestroy() override;

    // The message carries an action to open.
    [[nodiscard]] static bool HasLink(const PushMessage* message);

private:
    void Refresh();
    void Close();

    std::shared_ptr<PushMessage> message;
    bool openLinkOnClose = false;

    static const bool registered;
};

}  // namespace game
