/*
 * Switches a menu prompt between its layouts by the key of its record and carries out its button
 * actions. The record reaches the source element from the content's prompt key or through
 * ApplyItem, and Start lays the panel out from it. Accept and more check the source's key at the
 * time of the press, while a refresh takes its record from the action's data.
 */
#include "screens/PromptButtonPanel.h"

#include <map>

#include "app/PostMissionOfferRules.h"
#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool MenuPromptSourceData::registered = [] {
    engine::TypeRegistry::Register<MenuPromptSourceData>("MenuPromptSourceData")
        .Field("promptKey", +[](MenuPromptSourceData& data) -> std::string& { return data.PromptKeyField(); });
    return true;
}();

const bool MenuPromptSource::registered = [] {
    // The data's fields (the prompt key) come from the screen's content.
    engine::TypeRegistry::Register<MenuPromptSource, VromiElementBase>("MenuPromptSource")
        .Field("data", +[](MenuPromptSource& element) -> MenuPromptSourceData& { return element.data; });
    return true;
}();

const bool PromptButtonPanel::registered = [] {
    engine::TypeRegistry::Register<PromptButtonPanel, engine::MonoBehaviour>("PromptButtonPanel")
        .Field("defaultLayoutA", &PromptButtonPanel::defaultLayoutA)
        .Field("alternateLayout", &PromptButtonPanel::alternateLayout)
        .Field("defaultLayoutB", &PromptButtonPanel::defaultLayoutB)
        .Field("moreObject", &PromptButtonPanel::moreObject)
        .Field("source", &PromptButtonPanel::source);
    return true;
}();

namespace {

enum class PromptCase { Accept, Decline, More, Refresh };

const std::map<std::string, PromptCase>& Cases() {
    static const std::map<std::string, PromptCase> cases{{PromptButtonPanel::AcceptAction, PromptCase::Accept},
                                                         {PromptButtonPanel::DeclineAction, PromptCase::Decline},
                                                         {PromptButtonPanel::MoreAction, PromptCase::More},
                                                         {PromptButtonPanel::RefreshAction, PromptCase::Refresh}};
    return cases;
}

}  // namespace

std::shared_ptr<MenuPromptRecord> MenuPromptSourceData::RecordOf(const std::any& item) {
    // The pointer form of any_cast gives null for another type instead of throwing; a held null
    // record comes out as null too.
    const auto* held = std::any_cast<std::shared_ptr<MenuPromptRecord>>(&item);
    return held != nullptr ? *held : nullptr;
}

std::string& MenuPromptSourceData::PromptKeyField() {
    // The caller gets a reference into the record, so one must exist before content can write its
    // key.
    if (!record) record = std::make_shared<MenuPromptRecord>();
    return record->key;
}

// An item of another type clears the record, after which SourceKey gives an empty key.
void MenuPromptSourceData::ApplyItem(const std::any& item) { record = RecordOf(item); }

void PromptButtonPanel::Start() {
    // Stays hidden until the more action turns it on.
    ResourceUtils::SetActiveSafe(moreObject.get(), false);
    const MenuPromptSource* element = source.get();
    Refresh(element != nullptr ? element->data.get_Record().get() : nullptr);
}

std::string PromptButtonPanel::SourceKey() const {
    const MenuPromptSource* element = source.get();
    const MenuPromptRecord* record = element != nullptr ? element->data.get_Record().get() : nullptr;
    return record != nullptr ? record->key : std::string();
}

void PromptButtonPanel::Refresh(const MenuPromptRecord* record) {
    // No record means the default layouts, which is what Start shows without a source.
    const bool alternate = record != nullptr && record->key == AlternateKey;
    ResourceUtils::SetActiveSafe(defaultLayoutA.get(), !alternate);
    ResourceUtils::SetActiveSafe(alternateLayout.get(), alternate);
    ResourceUtils::SetActiveSafe(defaultLayoutB.get(), !alternate);
}

bool PromptButtonPanel::HandleAction(const std::string& action, engine::GameObject*, const std::any& data) {
    // An unknown action reports false; a known one reports true even when its key test fails and
    // nothing happens.
    const auto found = Cases().find(action);
    if (found == Cases().end()) return false;
    switch (found->second) {
        case PromptCase::Accept:
            // The offer is taken before the dialog is asked to close; with another key the press
            // just closes it.
            if (SourceKey() == AcceptKey) PostMissionOfferRules::Accept(this);
            (void)VromiActionDispatch::SendAction(CloseDialogAction, get_gameObject(), {});
            break;
        case PromptCase::Decline:
            PostMissionOfferRules::Decline();
            break;
        case PromptCase::More:
            if (SourceKey() == AlternateKey) ResourceUtils::SetActiveSafe(moreObject.get(), true);
            break;
        case PromptCase::Refresh:
            // Changes the layouts alone; the source's record stays as it was.
            Refresh(MenuPromptSourceData::RecordOf(data).get());
            break;
    }
    return true;
}

}  // namespace game
