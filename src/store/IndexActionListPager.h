#pragma once

#include <any>
#include <string>

#include "screens/ListPager.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

// A provider-fed list source that takes one configured action whose data is an
// item index: its list shows that item and the index becomes the current one.
class IndexActionListPager : public ProviderListPager, public IVromiActionHandler {
public:
    std::string actionName;

    IndexActionListPager();

    // The configured action with a boxed int, while active: scrolls the list
    // to the item and makes it the current index.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    [[nodiscard]] bool get_Active() const { return active; }
    void set_Active(bool value) { active = value; }

private:
    static const bool registered;
    bool active = false;
};

}  // namespace game
