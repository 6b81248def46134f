/*
 * Runs the event panel from opening to closing. An event handed over through set_Data has to
 * arrive before Start, which settles the event and then fills the picture or item view, the
 * countdown and the button. Update refreshes the countdown text and turns the preview, and a
 * resume rebuilds the countdown. HandleAction answers the go and close actions by logging the
 * choice and sending further UI actions. The UI block, the camera settings and the hidden camera
 * child are put back in OnDestroy.
 */
#include "screens/flow/ScheduledEventPanel.h"

#include <algorithm>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "app/ScheduledEventManager.h"
#include "content/AssetBundleLoader.h"
#include "content/ContentUtility.h"
#include "core/CountdownText.h"
#include "core/EngineUtils.h"
#include "core/ResourceUtils.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ScheduledContentRecords.h"
#include "gamedata/ScheduledEventDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "screens/ItemLinkRouter.h"
#include "services/DeviceInfo.h"
#include "store/UiHelpers.h"
#include "store/WeaponNamePanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool ScheduledEventPanel::registered = [] {
    using P = ScheduledEventPanel;
    engine::TypeRegistry::Register<P, engine::MonoBehaviour>("ScheduledEventPanel")
        .Field("eventImage", &P::eventImage)
        .Field("countdownText", &P::countdownText)
        .Field("actionLabel", &P::actionLabel)
        .Field("textureView", &P::textureView)
        .Field("storeItemView", &P::storeItemView)
        .Field("itemPreview", &P::itemPreview)
        .Field("countdownGroup", &P::countdownGroup)
        .Field("actionButton", &P::actionButton)
        .Field("fallbackButton", &P::fallbackButton)
        .Field("itemNameText", &P::itemNameText)
        .Field("saleBadge", &P::saleBadge)
        .Field("noSaleBadge", &P::noSaleBadge)
        .Field("weaponNamePanel", &P::weaponNamePanel);
    return true;
}();

namespace {

ScheduledEventManager* Manager() {
    return ScheduledEventManager::get_Exists() ? ScheduledEventManager::get_Instance() : nullptr;
}

// The location of a 1-based index in a location group; empty when there is none.
std::string LocationIdOf(const ScheduledEventDefinition& event) {
    const GameDatabase* database = GameDatabase::FindInstance();
    if (database == nullptr) return {};
    // The event counts from 1 and the group from 0, so index 1 asks for entry 0. A null result
    // becomes an empty string, which SetupActionButton reads as having no destination.
    const std::string* id = database->GetLocationIdInGroup(event.get_LocationGroup(), event.get_LocationIndex() - 1);
    return id != nullptr ? *id : std::string();
}

}  // namespace

ScheduledEventPanel::ScheduledEventPanel() = default;

// OnDestroy lowers the same flag; a texture load still under way checks it before touching the
// panel.
ScheduledEventPanel::~ScheduledEventPanel() { *alive = false; }

void ScheduledEventPanel::set_Data(const std::any& value) {
    // The pointer form of any_cast gives null instead of throwing, and it needs the exact type: a
    // pointer to a const event does not match. A mismatch also clears an event kept earlier.
    const auto* event = std::any_cast<ScheduledEventDefinition*>(&value);
    data = event != nullptr ? *event : nullptr;
}

void ScheduledEventPanel::Awake() {
    MonoSingleton<ScheduledEventPanel>::Awake();
    // Paired with PopUiBlock in OnDestroy; the two must stay balanced.
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->PushUiBlock();
}

void ScheduledEventPanel::Start() {
    // Only an event handed over by the opening state is marked seen here, and only for kinds 0, 1
    // and 4. One fetched from the manager is shown without being marked.
    if (data == nullptr) {
        ScheduledEventManager* manager = Manager();
        if (manager != nullptr && manager->get_IsEnabled())
            data = manager->GetCurrentEvent(ScheduledEventDefinition::kAnyKind, false);
    } else if (const std::int32_t kind = data->get_Kind(); kind == 0 || kind == 1 || kind == 4) {
        ScheduledEventManager::MarkSeen(data->get_Id(), false);
        data->set_Seen(true);
    }
    // Still no event after asking the manager. Returning here leaves the countdown and the preview
    // unset, so Update does nothing until the panel is gone.
    if (data == nullptr) {
        engine::Debug::LogError(NoEventMessage);
        closing = true;
        Send(DefaultOverlayOnAction);
        return;
    }
    // The store item is the last choice: it needs an event with no texture, no asset path for the
    // content language, and an item id. An event with none of the three still goes to ShowTexture,
    // which then leaves the image as it is.
    if (data->GetTexture() == nullptr && data->GetLocalizedAssetPath(ContentUtility::GetContentLanguage()).empty() &&
        !data->get_StoreItemId().empty())
        ShowStoreItem();
    else
        ShowTexture();
    StartCountdown();
    SetupActionButton();
}

// StartCountdown also calls this directly, so the text is right at once and not a frame later.
void ScheduledEventPanel::Update() {
    if (countdown != nullptr)
        if (VromiText* text = countdownText.get()) text->set_Text(countdown->get_Text());
    if (previewShown) itemPreview.Update();
}

void ScheduledEventPanel::OnApplicationPause(bool paused) {
    // The countdown is built anew from the trusted clock on resume, so time spent in the
    // background is counted.
    if (!paused) StartCountdown();
}

void ScheduledEventPanel::OnDestroy() {
    *alive = false;
    MonoSingleton<ScheduledEventPanel>::OnDestroy();
    // The camera and the other previews need restoring only if ShowStoreItem got as far as showing
    // the item preview.
    if (previewShown) itemPreview.Restore();
    previewShown = false;
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->PopUiBlock();
    // The reference is set only when this panel switched the child off, so a child that was
    // already inactive stays so.
    if (engine::GameObject* child = hiddenCameraChild.get()) child->SetActive(true);
    hiddenCameraChild = nullptr;
    if (ScheduledEventManager* manager = Manager()) manager->OnEventClosed(data);
}

void ScheduledEventPanel::OnTextureLoaded(const std::string& /*assetName*/, engine::Object* loaded) {
    // The cast gives null both for a failed load and for an asset of another type; the image then
    // keeps what it had.
    auto* texture = dynamic_cast<engine::Texture2D*>(loaded);
    if (texture == nullptr) return;
    if (VromiWidget* image = eventImage.get()) image->set_Texture(texture);
}

void ScheduledEventPanel::ShowTexture() {
    ResourceUtils::SetActiveSafe(storeItemView.get(), false);
    ResourceUtils::SetActiveSafe(textureView.get(), true);
    if (eventImage.get() == nullptr || data == nullptr) return;
    if (const engine::Object* texture = data->GetTexture()) {
        // A texture the event already holds takes the same path as a loaded one. The name can be
        // empty because OnTextureLoaded ignores it.
        OnTextureLoaded({}, const_cast<engine::Object*>(texture));
        return;
    }
    const std::string path = data->GetLocalizedAssetPath(ContentUtility::GetContentLanguage());
    if (path.empty()) return;
    // The load may finish after the panel has gone. An expired pointer means the panel object was
    // freed, and a false flag means OnDestroy has run; the callback must check this before using
    // this.
    std::weak_ptr<bool> live = alive;
    (void)StartCoroutine(AssetBundleLoader::LoadAssetRoutine(path, {}, [this, live, path] {
        if (live.expired() || !*live.lock()) return;
        OnTextureLoaded(path, AssetBundleLoader::GetAsset(path));
    }));
}

// The event must be set before this is called, as data is read below without a check. Start
// ensures that.
void ScheduledEventPanel::ShowStoreItem() {
    ResourceUtils::SetActiveSafe(storeItemView.get(), true);
    ResourceUtils::SetActiveSafe(textureView.get(), false);
    if (AppRoot::get_Exists())
        if (engine::Camera* camera = AppRoot::get_Instance()->get_Camera()) {
            engine::GameObject* child = EngineUtils::FindChild(camera->get_gameObject(), CameraOverlayChildName);
            // Only an active child is hidden and remembered, so that OnDestroy does not switch on
            // something that was off before.
            if (child != nullptr && child->get_activeSelf()) {
                child->SetActive(false);
                hiddenCameraChild = child;
            }
        }
    const GameDatabase* database = GameDatabase::FindInstance();
    StoreItemDefinition* item = database != nullptr ? database->GetStoreItem(data->get_StoreItemId()) : nullptr;
    // An unknown item leaves the item view on but without a preview, and previewShown stays false.
    if (item == nullptr) return;
    // The item and the fit flag go in before Show, which reads the item and runs the first camera
    // fit itself.
    itemPreview.set_StoreItem(item);
    itemPreview.set_FitEnabled(true);
    itemPreview.Show();
    previewShown = true;
    const bool onSale = item->get_HasActiveSale();
    ResourceUtils::SetActiveSafe(saleBadge.get(), onSale);
    ResourceUtils::SetActiveSafe(noSaleBadge.get(), !onSale);
    // A weapon item shows the weapon's own name and fills the name panel; other items have only
    // their store name.
    if (const WeaponDefinition* weapon = item->GetWeaponDefinition()) {
        if (VromiText* name = itemNameText.get()) name->set_Text(weapon->GetDisplayName());
        if (WeaponNamePanel* panel = weaponNamePanel.get()) {
            ResourceUtils::SetActiveSafe(panel->get_gameObject(), true);
            panel->SetWeapon(*weapon);
        }
    } else if (VromiText* name = itemNameText.get()) {
        name->set_Text(item->GetDisplayName());
    }
}

void ScheduledEventPanel::StartCountdown() {
    engine::GameObject* group = countdownGroup.get();
    if (group == nullptr) return;
    if (data != nullptr && DeviceInfo::get_HasTrustedTime()) {
        const double left = (data->get_EndTime() - DeviceInfo::get_TrustedNow()).get_TotalSeconds();
        // The limit is 90 * 24 * 3600 = 7,776,000 seconds in the past. An event that ended an hour
        // ago gives -3600, passes, and is clamped to 0 below, so it counts as run out. One whose
        // end lies 91 days back gives -7,862,400 and gets no countdown.
        if (left > -NoEndDays * 24.0 * 3600.0) {
            ResourceUtils::SetActiveSafe(group, true);
            countdown = std::make_unique<CountdownText>(false, 2, true, static_cast<float>(std::max(0.0, left)));
            countdown->set_Running(true);
            countdown->set_RunOutText(UiHelpers::Localize(CountdownEndedText));
            Update();
            return;
        }
    }
    // Reached without an event, without trusted time, or when the event has no end. Dropping the
    // countdown also stops Update from writing its text.
    ResourceUtils::SetActiveSafe(group, false);
    countdown.reset();
}

// Decides whether the go button has something to do. Action kind 0 hides it; kinds 3 and 4 depend
// on their destination.
void ScheduledEventPanel::SetupActionButton() {
    engine::GameObject* button = actionButton.get();
    if (button == nullptr) return;
    bool visible = false;
    if (data != nullptr && data->get_ActionKind() != 0) {
        const std::int32_t kind = data->get_ActionKind();
        VromiText* label = actionLabel.get();
        if (label != nullptr && kind >= 1 && kind <= 6) {
            // Kinds start at 1 and the array at 0: kind 1 takes the first key, kind 6 the last.
            label->set_Text(UiHelpers::Localize(ButtonTextKeys[kind - 1]));
            switch (kind) {
                case 3: {
                    const std::int32_t group = data->get_LocationGroup();
                    // Only groups 0 and 1 can be opened. If the database exists it must also know
                    // the location; if it does not, the group alone decides.
                    visible = (group == 0 || group == 1) &&
                              (GameDatabase::FindInstance() == nullptr || !LocationIdOf(*data).empty());
                    break;
                }
                case 4:
                    visible = !data->get_Url().empty();
                    break;
                default:
                    visible = true;
            }
        } else {
            // Reached for a kind outside 1 to 6, or without a label. The button shows with
            // whatever text it already has.
            visible = true;
        }
    }
    ResourceUtils::SetActiveSafe(button, visible);
    // With the action button hidden, the fallback button moves into its place.
    if (!visible)
        if (engine::GameObject* fallback = fallbackButton.get())
            fallback->get_transform()->set_position(button->get_transform()->get_position());
}

void ScheduledEventPanel::Send(const char* action) {
    (void)VromiActionDispatch::SendAction(action, get_gameObject(), std::any());
}

// Returns false only for actions other than go and close. Both of those are logged when there is
// an event, close with false and go with true.
bool ScheduledEventPanel::HandleAction(const std::string& action, engine::GameObject* /*sender*/,
                                       const std::any& /*actionData*/) {
    if (action == CloseAction) {
        if (data != nullptr) AnalyticsReporter::LogScheduledEventAnswer(data->get_Id(), false);
        Send(DefaultOverlayOnAction);
        Send(ResultsBackAction);
        return true;
    }
    if (action != GoAction) return false;
    if (data != nullptr) {
        AnalyticsReporter::LogScheduledEventAnswer(data->get_Id(), true);
        // Opens the event's store item, or sends the given action when the event names no item or
        // there is no database. It reads data freely, since it is made only inside the null check.
        const auto openItemOr = [this](const char* fallbackAction) {
            const GameDatabase* database = GameDatabase::FindInstance();
            if (data->get_StoreItemId().empty() || database == nullptr)
                Send(fallbackAction);
            else
                ItemLinkRouter::OpenItem(database->GetStoreItem(data->get_StoreItemId()), false, false);
        };
        // Kinds that return from inside the switch send just one closing action: kind 3 the
        // overlay-closed one, kind 4 the default-overlay one. The rest fall through to the pair at
        // the end.
        switch (data->get_ActionKind()) {
            case 1:
                openItemOr(ShowLoadoutAction);
                break;
            case 2:
                openItemOr(OpenStoreGroupAction);
                break;
            case 3:
                UiHelpers::GoToLocation(LocationIdOf(*data), std::nullopt);
                Send(MenuOverlayClosedAction);
                return true;
            case 4:
                engine::Application::OpenURL(data->get_Url());
                Send(DefaultOverlayOnAction);
                return true;
            case 5:
                Send(EventKind5Action);
                break;
            case 6: {
                const GameSettings* settings = GameSettings::get_Exists() ? GameSettings::get_Instance() : nullptr;
                ScheduledContentManager* content =
                    ScheduledContentManager::get_Exists() ? ScheduledContentManager::get_Instance() : nullptr;
                ScheduledContentEntry* entry = content != nullptr ? content->GetActiveEntry() : nullptr;
                // Kind 6 needs an active content entry and the feature not switched off; missing
                // settings count as not switched off. Otherwise the panel only brings back the
                // default overlay, and no popup is logged.
                if ((settings != nullptr && settings->get_ScheduledContentOff()) || entry == nullptr) {
                    Send(DefaultOverlayOnAction);
                    return true;
                }
                AnalyticsReporter::LogScheduledEventPopup(entry, 2, data->get_Id());
                (void)VromiActionDispatch::SendAction(EventKind6Action, nullptr, std::any());
                break;
            }
            default:
                break;
        }
    }
    // Shared ending for kinds 1, 2, 5, a successful 6 and unknown kinds, and for a panel without
    // an event.
    Send(MenuOverlayClosedAction);
    Send(DefaultOverlayOnAction);
    return true;
}

}  // namespace game
