#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

namespace game {

class StoreItemDefinition;

// Names a store item and the texts for one place in the interface.
class StoreItemReference : public engine::ScriptableObject {
public:
    // stored fields
    [[nodiscard]] const std::string& get_ProgressKey() const { return progressKey; }
    void set_ProgressKey(std::string value) { progressKey = std::move(value); }
    [[nodiscard]] const std::string& get_EventId() const { return eventId; }
    void set_EventId(std::string value) { eventId = std::move(value); }
    [[nodiscard]] std::int32_t get_Value() const { return value; }
    void set_Value(std::int32_t number) { value = number; }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string id) { storeItemId = std::move(id); }
    [[nodiscard]] const std::string& get_TitleKey() const { return titleKey; }
    void set_TitleKey(std::string key) { titleKey = std::move(key); }
    [[nodiscard]] const std::string& get_SubtitleKey() const { return subtitleKey; }
    void set_SubtitleKey(std::string key) { subtitleKey = std::move(key); }

    // The named store item, cached once found (case-sensitive id).
    [[nodiscard]] StoreItemDefinition* GetStoreItem();
    [[nodiscard]] std::string GetTitle() const;
    [[nodiscard]] std::string GetSubtitle() const;
    // Whether the profile's progress in the event holds the progress key; false
    // without a profile or progress in the event.
    [[nodiscard]] bool IsDone() const;

private:
    static const bool registered;

    engine::Ref<StoreItemDefinition> storeItem;  // run time
    std::string progressKey;
    std::string eventId;
    std::int32_t value = -1;
    std::string storeItemId;
    std::string titleKey;
    std::string subtitleKey;
};

}  // namespace game
