#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SaleOfferDefinition;
class VromiText;

// The in-menu advice panel: a portrait, a title, a body and one go button.
// Other screens open it with an entry key (a string, or a UiActionTextData
// with a ready body text); it shows that entry's texts, fills the body's
// placeholders with live data (the weapon category that lacks a stat, the
// affordable upgrade, the advised location, the current sale offer), and the
// go button takes the player where the problem is fixed. The panel keeps only
// the current entry, which stays after it closes. Main thread only.
class AdvisorPanel : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    // One piece of advice, filled by the designer.
    struct AdvisorEntry {
        std::string key;
        std::string titleKey;
        std::string bodyKey;
        std::string buttonKey;
        std::string goAction;
        std::string goParameter;
        bool showExtraObject = false;
        bool resetAdviceCounter = false;
        int layout = 0;  // 0 portrait, 1 alternative
        bool stayInScene = false;
        // Set when the panel is opened with a UiActionTextData: shown as the body as it is.
        std::string overrideText;
    };
    // The data of an action that opens the panel with a ready body text.
    struct UiActionTextData {
        std::string key;
        std::string text;
    };

    // The prefab a panel is made from, under the resources.
    static constexpr const char* kPrefabPath = "UI/AdvisorPanel";

    // actions
    // Opens the panel (see Open); its data is what ShowAdvice takes.
    static constexpr const char* kShowAdviceAction = "ShowAdvice";
    static constexpr const char* kGoButtonAction = "AdvisorGo";
    static constexpr const char* kAdviceShownAction = "AdviceShown";
    // go actions (their index in the go switch)
    static constexpr const char* kGoCarrousel = "AdviceOpenCarrousel";        // 0
    static constexpr const char* kGoFilteredList = "AdviceOpenFilteredList";  // 1
    static constexpr const char* kGoMissionSale = "AdviceOpenMissionSale";    // 2
    static constexpr const char* kGoLocationSale = "AdviceOpenLocationSale";  // 3
    static constexpr const char* kGoLocation = "AdviceGoToLocation";          // 4
    // go parameters
    static constexpr const char* kParameterMissingStat = "missing_stat";      // A
    static constexpr const char* kParameterUpgrade = "upgrade";               // B
    static constexpr const char* kParameterEquippedClass = "equipped_class";  // C
    // portraits: a prefab per content theme
    static constexpr const char* kPortraitPrefix = "Advisors/";
    static constexpr const char* kDefaultPortraitName = "Portrait";

    // designer settings
    engine::Ref<VromiText> titleText;
    engine::Ref<VromiText> bodyText;
    engine::Ref<VromiText> buttonLabel;
    // Hidden for entries that do not ask for it; never shown again here.
    engine::Ref<engine::GameObject> extraObject;
    // The portrait prefab is created under it; shown for layout 0.
    engine::Ref<engine::Transform> portraitAnchor;
    // Shown for layout 1.
    engine::Ref<engine::Component> alternativeLayout;
    std::vector<AdvisorEntry> entries;

    // engine messages
    // Loads the portrait of the current content theme.
    void Start() override;

    // Shows the advice on the panel Open made last, active, while it lives;
    // otherwise on a new one made from kPrefabPath under the application root's
    // first UI root (the scene's top without one). Without the prefab nothing
    // is made: logged, null.
    static AdvisorPanel* Open(const std::any& data);
    // Opens the entry the data names (see the class comment); an unknown key
    // clears the current entry and closes the panel; an empty key shows the
    // current entry again, or closes the panel without one.
    void ShowAdvice(const std::any& data);
    // The go button's action: closes the panel, then runs the entry's go action.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // Writes the current entry to the widgets.
    void Refresh();
    // Runs a go action with its parameter (nothing for an empty action).
    void Go(const std::string& action, const std::string& parameter);
    // A null widget does nothing; an empty key hides the widget's object;
    // otherwise the object is shown with the key's text (placeholders filled
    // when `substitute` is set).
    void SetEntryText(VromiText* widget, const std::string& key, bool substitute);
    // The text with the current entry's live data; unchanged when the data is
    // missing or the text's placeholders do not fit it.
    [[nodiscard]] std::string FillPlaceholders(const std::string& text);

    [[nodiscard]] AdvisorEntry* get_CurrentEntry() { return current >= 0 ? &entries[current] : nullptr; }
    [[nodiscard]] const std::vector<AdvisorEntry>& get_Entries() const { return entries; }

    // The index of a go action in the go switch; -1 for any other.
    [[nodiscard]] static int GoActionIndex(const std::string& action);

private:
    static const bool registered;

    void Send(const std::string& action, const std::any& data);
    void GoToOffer(SaleOfferDefinition* offer);
    // The text formatted with the arguments; unchanged, logged, when its placeholders do not fit them.
    [[nodiscard]] std::string FormatOrKeep(const std::string& text, const std::vector<std::string>& arguments) const;

    int current = -1;
    static inline engine::Ref<AdvisorPanel> opened;
};

}  // namespace game
