#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

namespace game {

class StoreItemDefinition;

// A store promotion that a list screen shows: the promoted store item and the
// localisation keys of the screen's four labels. Keyed by its id.
class StorePromoDefinition : public engine::ScriptableObject {
public:
    // fields
    [[nodiscard]] const std::string& get_Id() const { return id; }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    [[nodiscard]] const std::string& get_TitleKey() const { return titleKey; }
    [[nodiscard]] const std::string& get_SubtitleKey() const { return subtitleKey; }
    [[nodiscard]] const std::string& get_BodyKey() const { return bodyKey; }
    [[nodiscard]] const std::string& get_ButtonKey() const { return buttonKey; }

    // The promoted store item: the one found before, else the database's item
    // under StoreItemId (exact case) when the database exists, kept once found.
    // Null while it cannot be found; every such call asks the database again.
    [[nodiscard]] StoreItemDefinition* GetStoreItem();

    // The localised label texts.
    [[nodiscard]] std::string GetTitle() const;
    [[nodiscard]] std::string GetSubtitle() const;
    [[nodiscard]] std::string GetBody() const;
    [[nodiscard]] std::string GetButton() const;

    // "StorePromo <id>: item <storeItemId>, title <..>, subtitle <..>, body <..>, button <..>".
    [[nodiscard]] std::string ToString() const override;

private:
    static const bool registered;
    engine::Ref<StoreItemDefinition> storeItem;  // run time
    std::string id;
    std::string storeItemId;
    std::string titleKey;
    std::string subtitleKey;
    std::string bodyKey;
    std::string buttonKey;
};

}  // namespace game
