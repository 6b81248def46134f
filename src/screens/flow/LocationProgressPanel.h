#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class Texture2D;
}

namespace game {

class ContentEntry;
class MissionDefinition;
class MissionSlot;
class VromiText;
class VromiWidget;

// The current mission's location as a row of mission slots: done missions,
// the current one and the locked ones after it, with the location's name and
// number. In mode 1 (a mission just won) the won mission's slot turns to its
// done look and the next slot to the current look; the end of the won slot's
// transition calls onFinished. The slot prefabs and the picture are assets
// of the location's own folder (LocationAssets).
class LocationProgressPanel : public engine::MonoBehaviour {
public:
    static constexpr const char* MissionSlotPrefabName = "MissionSlotMarker";
    static constexpr const char* LastMissionSlotPrefabName = "LastMissionSlotMarker";
    static constexpr const char* MissionTextKeyFormat1 = "location_{0}_mission_{1}_title";
    static constexpr const char* MissionTextKeyFormat2 = "location_{0}_mission_{1}_text";
    static constexpr const char* LocationImagePrefix = "progress_";

    engine::Ref<VromiWidget> locationImage;
    engine::Ref<VromiText> locationNameText;
    engine::Ref<VromiText> locationNumberText;
    engine::Ref<VromiText> infoText;
    engine::Ref<VromiText> firstMissionText;
    engine::Ref<VromiText> secondMissionText;
    engine::Color lockedLabelColour = engine::Color(0.5f, 0.5f, 0.5f, 1);
    float transitionDuration = 0.5f;
    float transitionDelay = 0.3f;
    engine::Color doneColour = engine::Color(1, 0.8f, 0.2f, 1);
    std::vector<engine::Ref<MissionSlot>> slots;
    std::function<void()> onFinished;

    // Keeps the current location's menu asset loaded.
    void OnEnable() override;
    // Lets the loaded picture and the location's menu asset go.
    void OnDisable() override;
    // Fills the row; true when a slot will call onFinished at the end of its transition.
    bool Show(int mode);
    void SetInfoText(const std::string& text) { SetTextOrHide(infoText.get(), text); }
    void ShowMissionTexts(const MissionDefinition* mission, int missionNumber);
    static void SetTextOrHide(VromiText* widget, const std::string& text);
    void OnSlotTransitionEnd();
    // Callback of the picture load: keeps the entry and shows the texture.
    void OnImageLoaded(const std::shared_ptr<ContentEntry>& entry, engine::Texture2D* texture);
    [[nodiscard]] const std::shared_ptr<ContentEntry>& get_ImageEntry() const { return imageEntry; }

private:
    static const bool registered;
    std::shared_ptr<ContentEntry> imageEntry;
};

}  // namespace game
