#pragma once

#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VromiButton;
class VromiText;
class VromiWidget;

// The menu button of the weapon-sale layout: disabled while the layout has no
// entries, with a badge counting the sales not seen yet; optionally hidden when
// there is nothing to show. Follows the layout's change event.
class MenuLayoutButton : public engine::MonoBehaviour {
public:
    engine::Ref<VromiButton> layoutButton;
    engine::Ref<VromiText> titleText;
    engine::Ref<engine::GameObject> countBadge;
    engine::Ref<VromiText> countText;
    bool hideWhenEmpty = false;

    // Hides the object when hideWhenEmpty is set and the layout is missing or empty.
    void Awake() override;
    // The title, a refresh, then the refresh follows the layout's changes.
    void Start() override;
    void OnDestroy() override;
    // Without a layout manager the button is disabled and the badge hidden.
    void Refresh();

    [[nodiscard]] bool get_Registered() const { return token != 0; }

private:
    int token = 0;

    static const bool registered;
};

// A badge with the number of unread support messages, rewritten only when it changes.
class SupportBadge : public engine::MonoBehaviour {
public:
    engine::Ref<VromiWidget> badgeWidget;
    engine::Ref<VromiText> badgeText;
    std::int32_t shownCount = 0;

    // Shows the current count; the shown count starts at 0.
    void Start() override;
    void Update() override;

private:
    void Show(std::int32_t count);

    static const bool registered;
};

}  // namespace game
