#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiElement.h"

namespace game {

// What a menu prompt shows: its key picks the layout and the accept step.
struct MenuPromptRecord {
    std::string key;
};

// The data of a prompt's source element: the record handed to it, or none
// for any other item.
class MenuPromptSourceData : public VromiListItemData {
public:
    void ApplyItem(const std::any& item) override;
    void Clear() override { record.reset(); }
    [[nodiscard]] const std::shared_ptr<MenuPromptRecord>& get_Record() const { return record; }
    // The key of the record a screen's content gives the element (a record is made for it).
    [[nodiscard]] std::string& PromptKeyField();

    // The record an item holds; null for any other item.
    [[nodiscard]] static std::shared_ptr<MenuPromptRecord> RecordOf(const std::any& item);

private:
    std::shared_ptr<MenuPromptRecord> record;
    static const bool registered;
};

class MenuPromptSource : public VromiElement<MenuPromptSourceData> {
private:
    static const bool registered;
};

// The buttons of a menu prompt: two layouts picked by the prompt's key, and
// accept, decline and more buttons that go to the post-mission offer.
class PromptButtonPanel : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* AcceptAction = "PromptAccept";
    static constexpr const char* DeclineAction = "PromptDecline";
    static constexpr const char* MoreAction = "PromptMore";
    static constexpr const char* RefreshAction = "PromptRefresh";
    static constexpr const char* CloseDialogAction = "CloseDialog";
    // The prompt whose accept button takes the offer, and the one with the
    // alternate layout and the more button.
    static constexpr const char* AcceptKey = "PromptKeyAccept";
    static constexpr const char* AlternateKey = "PromptKeyAlternate";

    engine::Ref<engine::GameObject> defaultLayoutA;
    engine::Ref<engine::GameObject> alternateLayout;
    engine::Ref<engine::GameObject> defaultLayoutB;
    engine::Ref<engine::GameObject> moreObject;
    engine::Ref<MenuPromptSource> source;

    void Start() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    // The alternate layout for the alternate key, else both default layouts.
    void Refresh(const MenuPromptRecord* record);

private:
    [[nodiscard]] std::string SourceKey() const;

    static const bool registered;
};

}  // namespace game
