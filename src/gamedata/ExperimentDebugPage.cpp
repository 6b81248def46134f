#include "gamedata/ExperimentDebugPage.h"

#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "debug/DebugMenu.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ExperimentDefinition.h"
#include "gamedata/ExperimentManager.h"
#include "gamedata/GameDatabase.h"
#include "profile/PersistentActorValues.h"

namespace game {

namespace {

const engine::Color kPageButtonColour{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kBackButtonColour{1.0f, 1.0f, 1.0f, 1.0f};

void OnBack(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
}

void ShowPage(const ExperimentDebugPage& page) {
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(page.get_Group());
}

void OnPageButton(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    ExperimentDebugPage* page = ExperimentDebugPage::get_Instance();
    if (page == nullptr) {
        engine::GameObject* object = engine::GameObject::Create(ExperimentDebugPage::kObjectName);
        page = object->AddComponent<ExperimentDebugPage>();
    }
    page->BuildPage();
    ShowPage(*page);
}

// The page button exists from start-up on, like the class it belongs to.
const bool pageButtonRegistered = [] {
    (void)ExperimentDebugPage::get_PageButton();
    return true;
}();

}  // namespace

const engine::Color ExperimentDebugPage::kVariantColour{1.0f, 0.9f, 0.9f, 1.0f};

const bool ExperimentDebugPage::registered = [] {
    engine::TypeRegistry::Register<ExperimentDebugPage, engine::MonoBehaviour>("ExperimentDebugPage");
    return true;
}();

ExperimentDebugPage::ExperimentDebugPage() = default;
ExperimentDebugPage::~ExperimentDebugPage() = default;

DebugOptionBool& ExperimentDebugPage::get_PageButton() {
    // On at first: any press (a toggle either way) opens the page and leaves it off.
    static DebugOptionBool button(DebugOptionGroup::get_Default(), kPageButtonName, true, &OnPageButton, {},
                                  kPageButtonColour);
    return button;
}

void ExperimentDebugPage::set_Group(std::unique_ptr<DebugOptionGroup> value) {
    RetireGroup();
    group = std::move(value);
}

void ExperimentDebugPage::OnModeButton(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    const int* mode = std::any_cast<int>(&option.get_UserData());
    ExperimentDebugPage* page = get_Instance();
    if (mode == nullptr) return;
    const float forced = page != nullptr && page->forcedVariant != nullptr ? page->forcedVariant->get_Value() : 0.0f;
    if (ExperimentManager* manager = ExperimentManager::get_Current())
        manager->ApplyDebugMode(*mode, static_cast<int>(std::trunc(forced)));
    if (page != nullptr) {
        page->BuildPage();
        ShowPage(*page);
    }
}

void ExperimentDebugPage::RetireGroup() {
    retiredOptions = std::move(options);
    options.clear();
    retiredGroup = std::move(group);
}

void ExperimentDebugPage::BuildPage() {
    auto page = std::make_unique<DebugOptionGroup>();
    page->sortByName = false;  // the back button stays first, the experiments in table order
    set_Group(std::move(page));
    options.push_back(std::make_unique<DebugOptionBool>(*group, kBackButtonName, false, &OnBack, std::any{},
                                                        kBackButtonColour));
    const std::pair<const char*, int> modes[] = {{kResetButtonName, ExperimentManager::kResetMode},
                                                 {kRedrawButtonName, ExperimentManager::kRedrawMode},
                                                 {kForceButtonName, ExperimentManager::kForceMode}};
    for (const auto& [name, mode] : modes)
        options.push_back(std::make_unique<DebugOptionBool>(*group, name, false, &OnModeButton, std::any(mode),
                                                            kPageButtonColour));
    const float kept = forcedVariant != nullptr ? forcedVariant->get_Value() : 0.0f;
    options.push_back(std::make_unique<DebugOption>(*group, kForcedVariantName, nullptr, std::any{}, kept,
                                                    static_cast<float>(ExperimentDefinition::kNoVariant),
                                                    static_cast<float>(ExperimentDefinition::kLastVariant),
                                                    kVariantColour));
    forcedVariant = options.back().get();
    if (!GameDatabase::get_Exists()) return;
    const PersistentActorValues* store = PersistentActorValues::get_Instance();
    for (ExperimentDefinition* experiment : GameDatabase::get_Instance().GetAllExperiments()) {
        if (experiment == nullptr || !experiment->IsAlive()) continue;
        const std::string& key = experiment->get_Key();
        const float value =
            static_cast<float>(store != nullptr ? store->GetValue(key) : PersistentActorValues::kMissingValue);
        options.push_back(std::make_unique<DebugOption>(*group, key, &OnVariantChosen, std::any(experiment), value,
                                                        static_cast<float>(ExperimentDefinition::kNoVariant),
                                                        static_cast<float>(ExperimentDefinition::kLastVariant),
                                                        kVariantColour));
    }
}

void ExperimentDebugPage::OnVariantChosen(float /*value*/, DebugOption& option) {
    const auto* experiment = std::any_cast<ExperimentDefinition*>(&option.get_UserData());
    if (experiment == nullptr || *experiment == nullptr) return;
    // Copied: the rebuild below retires the option and may retire the record's page.
    const std::string key = (*experiment)->get_Key();
    const int variant = static_cast<int>(std::floor(option.get_Value()));
    if (PersistentActorValues* store = PersistentActorValues::get_Instance()) store->SetValue(key, variant);
    if (ExperimentManager* manager = ExperimentManager::get_Current()) manager->Refresh(false);
    if (ExperimentDebugPage* page = get_Instance()) {
        page->BuildPage();
        ShowPage(*page);
    }
}

}  // namespace game
