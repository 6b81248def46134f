#pragma once

#include <any>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vromi/VromiStateMachineTypes.h"
#include "screens/EventRewardScreen.h"
#include "screens/flow/StoreItemPreview.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Object;
}

namespace game {

class CountdownText;
class ScheduledEventDefinition;
class VromiText;
class VromiWidget;
class WeaponNamePanel;

// The announcement of a scheduled event: its picture, or the turning weapon of
// the store item it sells with the item's name and sale badge; the time left
// to its end on the trusted clock; and one action button whose label and
// effect follow the event's action kind. The opening UI state may hand over
// the event; otherwise the current one is shown, and without any the panel
// closes again.
class ScheduledEventPanel : public MonoSingleton<ScheduledEventPanel>,
                            public IVromiActionHandler,
                            public IVromiStateDataReceiver {
public:
    // actions handled
    static constexpr const char* GoAction = "EventPanelGo";
    static constexpr const char* CloseAction = "EventPanelClose";
    // actions sent
    static constexpr const char* DefaultOverlayOnAction = "DefaultOverlayOn";
    static constexpr const char* ResultsBackAction = "ResultsBack";
    static constexpr const char* ShowLoadoutAction = "ShowLoadout";
    static constexpr const char* OpenStoreGroupAction = "OpenStoreGroup";
    static constexpr const char* MenuOverlayClosedAction = "MenuOverlayClosed";
    static constexpr const char* EventKind5Action = "EventKind5Action";
    static constexpr const char* EventKind6Action = "EventKind6Action";
    // texts
    // The same run-out text as the event screens' countdowns.
    static constexpr const char* CountdownEndedText = ScheduledEventMarks::EndedTextKey;
    static constexpr const char* ButtonTextKeys[6] = {"event_button_1", "event_button_2", "event_button_3",
                                                      "event_button_4", "event_button_5", "event_button_6"};
    // The child of the root camera that covers the view while the item's weapon shows.
    static constexpr const char* CameraOverlayChildName = "CameraOverlay";
    static constexpr const char* NoEventMessage = "Scheduled event panel opened without an event; closing it";
    // An end this far in the past means the event has no end.
    static constexpr double NoEndDays = 90.0;

    engine::Ref<VromiWidget> eventImage;
    engine::Ref<VromiText> countdownText;
    engine::Ref<VromiText> actionLabel;
    engine::Ref<engine::GameObject> textureView;
    engine::Ref<engine::GameObject> storeItemView;
    StoreItemPreview itemPreview;
    engine::Ref<engine::GameObject> countdownGroup;
    engine::Ref<engine::GameObject> actionButton;
    engine::Ref<engine::GameObject> fallbackButton;
    engine::Ref<VromiText> itemNameText;
    engine::Ref<engine::GameObject> saleBadge;
    engine::Ref<engine::GameObject> noSaleBadge;
    engine::Ref<WeaponNamePanel> weaponNamePanel;

    ScheduledEventPanel();
    ~ScheduledEventPanel() override;

    // Keeps a scheduled event, null for anything else.
    void set_Data(const std::any& value);
    // The opening UI state's data.
    void ReceiveStateData(const std::any& value) override { set_Data(value); }
    [[nodiscard]] ScheduledEventDefinition* get_Data() const { return data; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnTextureLoaded(const std::string& assetName, engine::Object* loaded);

    void ShowTexture();
    void ShowStoreItem();
    void StartCountdown();
    void SetupActionButton();

    [[nodiscard]] CountdownText* get_Countdown() const { return countdown.get(); }
    [[nodiscard]] bool get_PreviewShown() const { return previewShown; }
    [[nodiscard]] bool get_Closing() const { return closing; }

private:
    static const bool registered;
    void Send(const char* action);

    ScheduledEventDefinition* data = nullptr;
    std::unique_ptr<CountdownText> countdown;
    bool previewShown = false;
    // Set when the panel found no event to show and asked to be closed.
    bool closing = false;
    engine::Ref<engine::GameObject> hiddenCameraChild;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace game
