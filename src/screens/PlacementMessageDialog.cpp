/*
 * Holds one push message and shows it in the layout that fits its link. SetMessage stores and
 * displays it, or asks for closing when there is none, and Start fetches the pending message if
 * nobody set one before. The open button only sets openLinkOnClose and requests the close;
 * OnDestroy reads the flag and does the opening, so the link waits until the dialog is gone.
 */
#include "screens/PlacementMessageDialog.h"

#include "analytics/ActionPayload.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "services/ContentPlacementManager.h"
#include "services/PushMessage.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace game {

const bool PlacementMessageDialog::registered = [] {
    engine::TypeRegistry::Register<PlacementMessageDialog, engine::MonoBehaviour>("PlacementMessageDialog")
        .Field("messageText", &PlacementMessageDialog::messageText)
        .Field("plainGroup", &PlacementMessageDialog::plainGroup)
        .Field("linkButtonGroup", &PlacementMessageDialog::linkButtonGroup)
        .Field("linkExtraGroup", &PlacementMessageDialog::linkExtraGroup);
    return true;
}();

namespace {

// An unassigned group is skipped.
void SetActive(const engine::Ref<engine::Component>& group, bool value) {
    if (engine::Component* component = group.get()) component->get_gameObject()->SetActive(value);
}

}  // namespace

bool PlacementMessageDialog::HasLink(const PushMessage* message) {
    return message != nullptr && message->get_HasAction() &&
           ContentPlacementManager::HasPayload(message->action ? &*message->action : nullptr);
}

void PlacementMessageDialog::SetMessage(const std::any& data) {
    // The pointer form of any_cast yields null for empty data or another type instead of throwing.
    // Only an exact shared_ptr to PushMessage is accepted.
    if (const auto* held = std::any_cast<std::shared_ptr<PushMessage>>(&data); held != nullptr && *held != nullptr)
        message = *held;
    if (message != nullptr)
        Refresh();
    else
        Close();
}

void PlacementMessageDialog::Start() {
    // A message set before Start is kept; the pending one does not replace it.
    if (message == nullptr) SetMessage(std::any(ContentPlacementManager::get_PendingMessage()));
}

// Dereferences message, so it must be called only while one is held; SetMessage checks that first.
void PlacementMessageDialog::Refresh() {
    const bool withLink = HasLink(message.get());
    SetActive(plainGroup, !withLink);
    SetActive(linkButtonGroup, withLink);
    SetActive(linkExtraGroup, withLink);
    if (messageText != nullptr) messageText->set_Text(message->alertBody);
}

// Only sends the request; the dialog is not destroyed here.
void PlacementMessageDialog::Close() { (void)VromiActionDispatch::SendAction(CloseDialogAction, get_gameObject(), {}); }

bool PlacementMessageDialog::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    // Nothing resets the flag, so a later dismiss does not cancel the opening.
    if (action == OpenLinkAction) openLinkOnClose = true;
    if (action == OpenLinkAction || action == DismissAction || action == PopupCloseAction) {
        Close();
        return true;
    }
    return false;
}

void PlacementMessageDialog::OnDestroy() {
    MonoSingleton<PlacementMessageDialog>::OnDestroy();
    if (!openLinkOnClose || !HasLink(message.get())) return;
    // A valid action performs itself. Otherwise its text is treated as a link and goes through the
    // check below.
    if (message->action->get_IsValid()) {
        message->action->Perform();
        return;
    }
    // The link comes from a remote message: only the schemes the game opens pass.
    const std::string& link = message->action->get_Text();
    if (!ContentPlacementManager::IsOpenableLink(link)) {
        engine::Debug::LogWarning("PlacementMessageDialog: message " + std::to_string(message->messageId) +
                                  " carries a link the game does not open; it is dropped.");
        return;
    }
    engine::Application::OpenURL(link);
}

}  // namespace game
