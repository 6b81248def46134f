#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "common/ShippedGameData.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/StorePromoDefinition.h"
#include "services/TextLocale.h"
#include "screens/ZoomPanel.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiSlider.h"
#include "vromi/VromiText.h"
#include "screens/menus/LoadingStatusPanel.h"
#include "screens/menus/LoadoutScreen.h"
#include "screens/menus/SettingsReportScreen.h"
#include "screens/menus/LocationProgressHint.h"
#include "screens/menus/MissionInfoPanel.h"
#include "screens/menus/MissionResultsScreen.h"
#include "screens/menus/TimedMissionInfoPanel.h"
#include "screens/menus/WeaponCategoryPicker.h"
#include "store/UiHelpers.h"
#include "weapons/GameHelpers.h"
#include "actors/HitZoneNames.h"
#include "vromi/VromiModulator.h"
#include "app/ScheduledEventManager.h"
#include "screens/FailureReasonPanel.h"
#include "store/CarrouselListItem.h"
#include "store/CarrouselScreen.h"
#include "store/CarrouselUpgrades.h"
#include "store/ConsumableUse.h"
#include "store/GunStats.h"
#include "screens/GameFlowScreen.h"
#include "screens/flow/TimedWeaponListItem.h"
#include "storage/TimeSpan.h"
#include "core/CompositeFormat.h"
#include "screens/EventItemViews.h"
#include "screens/EventRewardScreen.h"
#include "screens/flow/LocationProgressPanel.h"
#include "screens/CurrencyListItem.h"
#include "screens/RefillMeterPanel.h"
#include "screens/RegionNavigationItem.h"
#include "screens/UiActionHandler.h"
#include "store/WeaponTimerPanel.h"
#include "core/AnimationClipBuilder.h"
#include "engine/Resources.h"
#include "gamedata/ActorAttachmentDefinition.h"
#include "gamedata/ActorBehaviourDefinition.h"
#include "content/AssetReference.h"
#include "debug/DebugOptionBool.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/DataAssetReader.h"
#include "gamedata/ExperimentDefinition.h"
#include "gamedata/ExperimentManager.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GameDatabaseNames.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/KillTypeRecord.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/LocationStoreLink.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/MissionTuningDefinition.h"
#include "gamedata/PlayerLevelDefinition.h"
#include "gamedata/PreviewRotationSettings.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/RefillPackDefinition.h"
#include "gamedata/RefillMeterSettings.h"
#include "gamedata/ScheduledContentRecords.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/MissionOfferDefinition.h"
#include "app/MenuLayoutManager.h"
#include "gamedata/ShooterSetupDefinition.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreItemKind.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponCategoryDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponModelDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "gamedata/WeaponValueSetting.h"
#include "missions/MissionSession.h"
#include "profile/PersistentActorValues.h"
#include "profile/PlayerProfile.h"
#include "weapons/WeaponContentTracker.h"
#include "engine/Random.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"

// The shipped content pack, loaded the way the boot loads it.
namespace {

using game::GameDatabase;
using Names = game::GameDatabaseNames;

using SampleContent = ShippedGameData;

TEST_F(SampleContent, LoadsWithoutErrors) {
    ASSERT_TRUE(Database().get_IsLoaded());
    for (const engine::LogMessage& message : log.Messages())
        EXPECT_EQ(message.type, engine::LogType::Log) << message.message;
}

// The shipped string tables served in one language, as the content store serves them; none
// of it is left behind.
struct ServedTexts {
    explicit ServedTexts(const std::string& language) {
        game::ContentStore::InitializeWith({});
        game::ContentStringTables::Reset();
        game::ContentStringTables::set_Language(language);
        game::TextLocale::ClearCache();
    }
    ~ServedTexts() {
        game::ContentStore::Shutdown();
        game::ContentStringTables::Reset();
        game::TextLocale::ClearCache();
    }
};

// A text the shipped tables give: not empty and no missing-text marker.
void ExpectShippedText(const std::string& what, const std::string& text) {
    EXPECT_FALSE(text.empty()) << what;
    EXPECT_EQ(text.find('['), std::string::npos) << what << ": " << text;
}

// Every shipped feature with a duration shows it in its text, with the unit of the shipped string
// table of each language (no placeholder or missing-text marker left).
TEST_F(SampleContent, TimedFeaturesShowTheirDurationWithAShippedUnitInEveryLanguage) {
    int timed = 0;
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        for (const game::FeatureDefinition* feature : Database().GetAllFeatures()) {
            const std::int64_t minutes = static_cast<std::int64_t>(feature->GetDuration().get_TotalMinutes());
            if (minutes <= 0) continue;
            ++timed;
            const std::string text = feature->GetText();
            SCOPED_TRACE(feature->get_Key() + ": " + text);
            EXPECT_EQ(text.find(game::FeatureDefinition::kDurationPlaceholder), std::string::npos);
            EXPECT_EQ(text.find('['), std::string::npos) << "a missing text";
            const bool hours = minutes >= 60;
            const std::string unit = game::TextLocale::GetText(
                game::UiHelpers::kMainTable,
                hours ? game::FeatureDefinition::kHoursUnitKey : game::FeatureDefinition::kMinutesUnitKey);
            ASSERT_FALSE(unit.empty());
            EXPECT_NE(text.find(std::to_string(hours ? minutes / 60 : minutes) + " " + unit), std::string::npos);
        }
    }
    EXPECT_GE(timed, 4) << "two timed features in each language";
}

// The localised duration form reads its three unit texts from a shipped table in every
// language, so an hour, minutes and seconds each show with a unit.
TEST_F(SampleContent, TheLocalisedDurationShowsAShippedUnitForEveryPartInEveryLanguage) {
    using game::VromiTextNumberFormat;
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        std::string units[3];
        const char* keys[] = {VromiTextNumberFormat::kHoursKey, VromiTextNumberFormat::kMinutesKey,
                              VromiTextNumberFormat::kSecondsKey};
        for (int i = 0; i < 3; ++i) {
            units[i] = game::TextLocale::GetText(VromiTextNumberFormat::kUnitTable, keys[i]);
            EXPECT_FALSE(units[i].empty()) << keys[i];
            EXPECT_EQ(units[i].find('['), std::string::npos) << keys[i] << ": " << units[i];
        }
        EXPECT_EQ(VromiTextNumberFormat::FormatDuration(VromiTextNumberFormat::LocalisedDuration, 3725.0f),
                  "1" + units[0] + VromiTextNumberFormat::kUnitSeparator + "2" + units[1] +
                      VromiTextNumberFormat::kUnitSeparator + "5" + units[2]);
    }
}

// Every text of the English tables is in every shipped language's tables, non-empty and with the
// same numbered placeholders; no language holds a text English lacks, or one name twice in a table.
TEST(ShippedTexts, EveryLanguageHoldsEveryTextWithItsPlaceholders) {
    using Tables = std::map<std::string, std::map<std::string, std::string>>;
    const auto load = [](const std::string& language) {
        pugi::xml_document document;
        const std::string path = ShippedAssetsDir() + "/Resources/Text/" + language + ".xml";
        EXPECT_TRUE(document.load_file(path.c_str())) << path;
        Tables tables;
        for (const pugi::xml_node table : document.child("Strings").children("Table"))
            for (const pugi::xml_node entry : table.children("Entry"))
                EXPECT_TRUE(tables[table.attribute("name").value()]
                                .emplace(entry.attribute("name").value(), entry.text().get())
                                .second)
                    << language << ": " << table.attribute("name").value() << "/" << entry.attribute("name").value()
                    << " twice (the first wins)";
        return tables;
    };
    const auto placeholders = [](const std::string& text) {
        std::set<std::string> found;
        for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
            found.insert(text.substr(at, text.find('}', at) - at + 1));
        return found;
    };
    const Tables english = load("en");
    ASSERT_GE(english.size(), 3U) << "the Main, UI and Alerts tables";
    const Tables french = load("fr");
    for (const auto& [table, texts] : english) {
        for (const auto& [key, text] : texts) {
            SCOPED_TRACE(table + "/" + key);
            const auto table_it = french.find(table);
            ASSERT_NE(table_it, french.end());
            const auto found = table_it->second.find(key);
            ASSERT_NE(found, table_it->second.end()) << "missing in fr";
            EXPECT_FALSE(found->second.empty() && !text.empty());
            EXPECT_EQ(placeholders(found->second), placeholders(text)) << found->second;
        }
    }
    for (const auto& [table, texts] : french)
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(english.contains(table) && english.at(table).contains(key)) << "fr only: " << table << "/" << key;
}

// The texts the store, offer, sale, weapon and promotion records read by key are in the shipped
// string tables of every language: no record shows a missing-text marker or an empty text.
TEST_F(SampleContent, EveryTextKeyTheShippedRecordsReadIsInEveryLanguagesTable) {
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        for (game::StoreItemDefinition* item : Database().GetAllStoreItems()) {
            ExpectShippedText("store item " + item->get_Id() + " name", item->GetDisplayName());
            ExpectShippedText("store item " + item->get_Id() + " description", item->GetDescriptionText());
        }
        for (game::SaleOfferDefinition* offer : Database().GetAllSaleOffers()) {
            ExpectShippedText("offer " + offer->get_Key() + " title", offer->GetTitle());
            ExpectShippedText("offer " + offer->get_Key() + " description", offer->GetDescriptionText());
            ExpectShippedText("offer " + offer->get_Key() + " fallback status",
                       game::UiHelpers::GetText(game::SaleOfferDefinition::kDefaultStatusKey));
            for (const char* key : {game::SaleOfferDefinition::kWeaponCapStatusKey, game::SaleOfferDefinition::kFirstStatusKey,
                                    game::SaleOfferDefinition::kSecondStatusKey, game::SaleOfferDefinition::kTotalStatusKey})
                ExpectShippedText(std::string("offer status ") + key, game::UiHelpers::GetText(key));
        }
        for (game::WeaponRecord* record : Database().GetAllWeapons()) {
            const game::WeaponDefinition* weapon = record->get_Definition();
            if (weapon == nullptr) continue;
            ExpectShippedText("weapon " + weapon->get_Id() + " name", weapon->GetDisplayName());
            for (const std::string& tag : weapon->GetTagTexts()) ExpectShippedText("weapon " + weapon->get_Id() + " tag", tag);
            if (weapon->get_Class() != 0)
                ExpectShippedText("weapon " + weapon->get_Id() + " class", weapon->GetClassDisplayName());
        }
        for (game::StorePromoDefinition* promo : {Database().GetStorePromo("starter_bundle")}) {
            ASSERT_NE(promo, nullptr);
            ExpectShippedText("promo " + promo->get_Id() + " title", promo->GetTitle());
            ExpectShippedText("promo " + promo->get_Id() + " subtitle", promo->GetSubtitle());
            ExpectShippedText("promo " + promo->get_Id() + " body", promo->GetBody());
            ExpectShippedText("promo " + promo->get_Id() + " button", promo->GetButton());
        }
    }
}

// The timed weapon row, the game flow screen's preview caption and every area's first-visit intro
// read their texts from the shipped tables of every language, and a countdown shows its label and
// its time from the shipped patterns.
TEST_F(SampleContent, TheTimedWeaponRowThePreviewCaptionAndTheAreaIntrosAreShippedTexts) {
    using Row = game::TimedWeaponItemData;
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        for (const char* key : {Row::WeaponCategoryNameFormat, Row::TimeRemainingLabel, Row::FinishFreeLabel,
                                Row::FallbackText, game::GameFlowScreen::kPreviewCaptionFormat}) {
            const std::string text = game::UiHelpers::Localize(key);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_EQ(text.find('['), std::string::npos) << key << ": " << text;
        }
        int intros = 0;
        for (const game::ContentDefinition* record : Database().GetAllLocationRecords().ToVector()) {
            const auto* area = dynamic_cast<const game::MissionLocationDefinition*>(record);
            if (area == nullptr || area->get_Text().empty()) continue;
            ++intros;
            const std::string text = game::UiHelpers::Localize(area->get_Text());
            EXPECT_EQ(text.find('['), std::string::npos) << area->get_Id() << ": " << text;
        }
        EXPECT_GE(intros, 3) << "the forest, the canyon and the north";
        const std::string label = game::UiHelpers::Localize(Row::TimeRemainingLabel) + Row::NameJoinText;
        EXPECT_EQ(game::UiHelpers::FormatTimeSpan(game::TimeSpan::FromMinutes(65.5), label), label + "01:05:30");
        const std::string days = game::UiHelpers::FormatTimeSpan(game::TimeSpan::FromMinutes(26 * 60 + 2), label);
        EXPECT_EQ(days.rfind(label + "1", 0), 0U) << days;
        EXPECT_NE(days.find("02:02:00"), std::string::npos) << days;
    }
}

// The texts the event screens and the location progress screen look up by key are shipped in every
// language: the event countdown's ended text, an unnamed reward's name and the reward buttons'
// labels, and the two mission texts of every mission a location's progress row shows.
TEST_F(SampleContent, EveryTextTheEventAndLocationProgressScreensReadIsInEveryLanguagesTable) {
    constexpr std::size_t kShownSlots = 3;  // the shipped progress row's slots
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        for (const char* key : {game::ScheduledEventMarks::EndedTextKey, game::EventItemElement::GrantedLabelKey,
                                game::EventItemElement::BundleLabelKey, game::EventItemElement::SingleLabelKey})
            ExpectShippedText(key, game::UiHelpers::Localize(key));
        const std::string nameFormat = game::UiHelpers::Localize(game::EventItemElement::NameFormatKey);
        ExpectShippedText(game::EventItemElement::NameFormatKey, nameFormat);
        EXPECT_NE(nameFormat.find(game::EventItemElement::SingleValueFormat), std::string::npos) << nameFormat;

        game::MissionSession session;  // links the missions to their locations
        session.Init();
        std::set<std::string> scenes;  // of the missions a progress row shows
        for (const game::MissionDefinition* mission : Database().GetAllMissions())
            if (mission->get_Location() != nullptr && mission->get_Location()->get_Kind() == 1)
                scenes.insert(mission->get_LocationSceneName());
        std::size_t shown = 0;
        for (const std::string& scene : scenes) {
            const game::LocationDefinition* location = session.GetLocationDefinition(scene);
            if (location == nullptr) continue;  // the row shows nothing
            const std::int32_t locationNumber = location->GetIndexInGroup() + 1;
            const auto missions = game::MissionSession::GetLocationMissionsSorted(scene);
            for (std::size_t i = 0; i < std::min(missions.size(), kShownSlots); ++i, ++shown)
                for (const char* format : {game::LocationProgressPanel::MissionTextKeyFormat1,
                                           game::LocationProgressPanel::MissionTextKeyFormat2}) {
                    const std::array<game::FormatArg, 2> args{game::FormatArg(locationNumber),
                                                               game::FormatArg(static_cast<std::int32_t>(i) + 1)};
                    const std::string key = game::CompositeFormat::Format(format, args);
                    ExpectShippedText(scene + " " + key, game::UiHelpers::Localize(key));
                }
        }
        EXPECT_GT(shown, 0U) << "some location shows its missions in a progress row";
    }
}

// The texts the store rows, the region items, the global handler's popups, the weapon store
// item and the refill panel look up by key are in every language's main table.
TEST_F(SampleContent, EveryTextKeyTheScreensLookUpIsInEveryLanguagesTable) {
    using Panel = game::WeaponTimerPanel;
    using Refill = game::RefillMeterPanel;
    const char* keys[] = {game::StoreItemRowData::BundlePriceText, game::StoreItemRowData::WeaponPriceText,
                          game::RegionNavigationData::RegionPercentFormat,
                          game::RegionNavigationData::RegionEventCountdownLabel,
                          game::UiActionHandler::FeatureUnavailableText, game::UiActionHandler::NoConnectionText,
                          Panel::EquippedText, Panel::EquipText, Panel::EquippedOtherText, Panel::StoreEquipText,
                          Panel::LoadoutEquipText, Panel::DeliveryTimeText, Panel::WeaponLockedText,
                          Refill::MeterFullButtonText, Refill::MeterStatusText, Refill::RefillTimePrefix,
                          Refill::RefillTimeJoin, Refill::SecondsSuffix, Refill::MinutesSuffix};
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        for (const char* key : keys) {
            const std::string text = game::UiHelpers::GetText(key);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_EQ(game::UiHelpers::Localize(key).find('['), std::string::npos) << key;
        }
        // The region's percentage format carries its placeholder, so the table's own format is used.
        EXPECT_NE(game::UiHelpers::GetText(game::RegionNavigationData::RegionPercentFormat)
                      .find(game::RegionNavigationData::RegionPercentPlaceholder),
                  std::string::npos);
    }
}

// The shipped experiment: a new player is drawn, half and half, the control group or the variant
// that lowers shop prices and waits (the small coin pack for 4 gems instead of 5, the hunting
// rifle's parts and the extra-rounds pack at a lower coin price, the rifle's timed items a minute
// sooner, the refill meter's step every 8 minutes instead of 10); a
// returning player is never drawn, and a drawn player keeps the variant from run to run. The
// control group pushes the same overrides with the value 0, which leaves every price as stored.
TEST_F(SampleContent, TheShippedEconomyExperimentDrawsEachNewPlayerOnceAndItsVariantLowersPricesAndWaits) {
    const std::vector<game::ExperimentDefinition*> experiments = Database().GetAllExperiments().ToVector();
    ASSERT_EQ(experiments.size(), 1U);
    const std::string key = experiments.front()->get_Key();
    EXPECT_EQ(key, "economy_tuning");
    EXPECT_EQ(experiments.front()->get_Overrides().size(), 5U);
    const auto gems = [] {
        const std::vector<game::ItemAmount> costs = Database().GetStoreItem("store_coins_small")->GetCurrentCosts();
        return costs.size() == 1 && costs.front().get_Id() == "gems" ? costs.front().get_Count() : -1;
    };
    // The rifle's parts: each coin price as it reads now, with its stored count.
    struct PartPrice {
        std::string part;
        int count;
        int base;
    };
    const auto partPrices = [] {
        std::vector<PartPrice> prices;
        const game::WeaponRecord* rifle = Database().GetWeapon("rifle_hunter");
        for (const game::WeaponModuleSlot* slot : rifle->GetEnumerable())
            if (slot != nullptr)
                for (const game::WeaponDefinition* part : slot->EnumerateOptions())
                    for (const game::ItemAmount& cost : part->get_Costs())
                        if (cost.get_Id() == "coins")
                            prices.push_back({part->get_Id(), cost.get_Count(), cost.get_BaseCount()});
        return prices;
    };
    const auto expectParts = [&](bool lowered) {
        const std::vector<PartPrice> prices = partPrices();
        ASSERT_FALSE(prices.empty()) << "the rifle's slots list parts priced in coins";
        for (const PartPrice& price : prices) {
            SCOPED_TRACE(price.part);
            EXPECT_EQ(price.count, lowered ? static_cast<int>(price.base * 0.8) : price.base);
        }
    };
    game::WeaponTimerDefinition* timer = Database().GetWeaponTimer("rifle_hunter");
    ASSERT_NE(timer, nullptr);
    game::RefillPackDefinition* rounds = Database().GetRefillPack("consumable_extra_rounds");
    ASSERT_NE(rounds, nullptr);
    // The refill interval is never reverted: once a variant player lowered it, it stays lowered.
    bool intervalLowered = false;
    const auto expectPrices = [&](bool lowered) {
        EXPECT_EQ(gems(), lowered ? 4 : 5);
        expectParts(lowered);
        EXPECT_FLOAT_EQ(timer->GetMinutesPerItem(), lowered ? 4.0f : 5.0f);
        EXPECT_EQ(rounds->GetItemAmount().get_Count(), lowered ? 45 : 60);
        EXPECT_EQ(Database().get_RefillMeterSettings()->GetRefillInterval(), lowered || intervalLowered ? 480 : 600);
    };
    expectPrices(false);

    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    game::ExperimentManager manager;
    std::map<int, int> drawn;
    for (int seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        game::PersistentActorValues store;  // a player's own variants
        manager.Refresh(false);
        EXPECT_FALSE(store.Contains(key)) << "a returning player is not drawn";
        expectPrices(false);
        manager.Refresh(true);
        const int variant = store.GetValue(key);
        ++drawn[variant];
        ASSERT_TRUE(variant == 0 || variant == 1) << variant;
        expectPrices(variant == 1);
        intervalLowered = intervalLowered || variant == 1;
        // The next run keeps the variant, whatever the generator gives.
        engine::Random::InitState(seed + 100);
        manager.Refresh(true);
        EXPECT_EQ(store.GetValue(key), variant);
        expectPrices(variant == 1);
        manager.RevertAll();
        expectPrices(false);
    }
    EXPECT_EQ(drawn.size(), 2U) << "both outcomes are drawn";
    game::PlayerProfile::SetInstance(nullptr);
}

TEST_F(SampleContent, EveryRecordTheGameReliesOnIsPresentAndLinked) {
    GameDatabase& db = Database();

    // three animals, each with its model and its own record in the three settings tables
    for (const char* id : {"deer", "boar", "wolf"}) {
        SCOPED_TRACE(id);
        game::AnimalDefinition* animal = db.GetAnimal(id);
        ASSERT_NE(animal, nullptr);
        EXPECT_GT(animal->get_Health(), 0);
        EXPECT_TRUE(animal->get_IsKind1Or4()) << "a counted target kind";
        EXPECT_EQ(animal->get_Kind(), 1) << "a quarry on the ground; kind 4 flies";
        EXPECT_NE(animal->GetColourDefinition(), nullptr);
        game::AnimalModelDefinition* model = db.GetAnimalModel(animal->get_ModelId());
        ASSERT_NE(model, nullptr);
        // Without a prefab the spawner builds nothing and the animal's missions start empty.
        EXPECT_FALSE(model->get_PrefabPath().empty());
        EXPECT_FALSE(model->get_ControllerPath().empty());
        for (const game::AnimalModelPart* part : model->get_Parts()) {
            ASSERT_NE(part, nullptr);
            EXPECT_FALSE(part->get_PartName().empty());
        }
        ASSERT_NE(db.GetAnimalSettingsA(id), nullptr);
        EXPECT_EQ(db.GetAnimalSettingsA(id)->get_Id(), id);
        ASSERT_NE(db.GetAnimalSettingsC(id), nullptr);
        EXPECT_EQ(db.GetAnimalSettingsC(id)->get_Id(), id);
        game::ActorBehaviourDefinition* behaviour = db.GetAnimalSettingsB(id);
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->get_Id(), id);
        EXPECT_GT(behaviour->get_DefaultFilledValue1(), 0.0f) << "completed from the default record";
        EXPECT_GT(behaviour->get_DefaultFilledValue2(), 0.0f) << "completed from the default record";
    }
    for (const std::string& id : {std::string("unknown_animal"), std::string(Names::kAnimalSettingsDefaultId)}) {
        ASSERT_NE(db.GetAnimalSettingsB(id), nullptr);
        EXPECT_EQ(db.GetAnimalSettingsB(id)->get_Id(), Names::kAnimalSettingsDefaultId);
    }

    // every kill type has its own record in both arrays and an impact surface
    for (int killType = 0; killType < Names::kKillTypeCount; ++killType) {
        SCOPED_TRACE(killType);
        ASSERT_NE(db.GetKillTypeRecordA(killType), nullptr);
        EXPECT_EQ(db.GetKillTypeRecordA(killType)->get_KillType(), killType);
        EXPECT_GT(db.GetKillTypeRecordA(killType)->get_HealthFactor(), 0.0f);
        ASSERT_NE(db.GetKillTypeRecordB(killType), nullptr);
        EXPECT_EQ(db.GetKillTypeRecordB(killType)->get_KillType(), killType);
        EXPECT_NE(db.GetImpactSurface(std::to_string(killType)), nullptr);
    }

    // the coin and the premium currency; the settings name existing items and weapons
    ASSERT_NE(db.GetItem("coins"), nullptr);
    ASSERT_NE(db.GetItem("gems"), nullptr);
    EXPECT_TRUE(db.GetItem("gems")->get_TrackedCurrency());
    EXPECT_TRUE(db.GetItem("coins")->GetFirstColour().has_value());
    ASSERT_NE(db.get_GlobalSettings(), nullptr);
    EXPECT_NE(db.GetItem(db.get_GlobalSettings()->get_DefaultCurrencyId()), nullptr);
    ASSERT_NE(db.get_MissionRewardSettings(), nullptr);
    EXPECT_NE(db.get_MissionRewardSettings()->GetRewardItem(), nullptr);
    EXPECT_NE(db.get_MissionRewardSettings()->GetSecondItem(), nullptr);
    ASSERT_NE(db.get_RefillMeterSettings(), nullptr);
    EXPECT_NE(db.GetWeapon(db.get_RefillMeterSettings()->get_StartWeaponId1()), nullptr);
    EXPECT_NE(db.GetWeapon(db.get_RefillMeterSettings()->get_StartWeaponId2()), nullptr);
    for (int level = 1; level <= 3; ++level) EXPECT_NE(db.GetPlayerLevel(level), nullptr) << level;
    ASSERT_NE(db.get_ShootingSettings(), nullptr);
    EXPECT_NE(db.GetWeaponValueSetting("scope_sway"), nullptr);

    // four weapons, each sold by its store item, with parts of known categories
    const std::vector<game::WeaponRecord*> weapons = db.GetAllWeapons().ToVector();
    ASSERT_EQ(weapons.size(), 4u);
    for (const game::WeaponRecord* weapon : weapons) {
        const game::WeaponDefinition* definition = weapon->get_Definition();
        ASSERT_NE(definition, nullptr);
        SCOPED_TRACE(definition->get_Id());
        const game::StoreItemDefinition* storeItem = definition->GetStoreItem();
        ASSERT_NE(storeItem, nullptr);
        EXPECT_EQ(storeItem->get_Kind(), static_cast<std::int32_t>(game::StoreItemKind::Weapon));
        EXPECT_EQ(storeItem->get_ContentId(), definition->get_Id());
        EXPECT_FALSE(definition->GetCosts().empty());
        for (const game::ItemAmount& cost : definition->GetCosts()) EXPECT_NE(db.GetItem(cost.get_Id()), nullptr);
        EXPECT_NE(db.GetWeaponModel(definition->get_ModelKey()), nullptr);
        const std::vector<game::WeaponDefinition*> parts = weapon->GetPartDefinitions();
        EXPECT_FALSE(parts.empty());
        for (const game::WeaponDefinition* part : parts) {
            EXPECT_NE(db.FindWeaponCategory(part->get_Category()), nullptr) << part->get_Id();
            // a part with a model names it through the record of its module kind
            if (part->get_ModelKey().empty()) continue;
            const std::string asset = game::WeaponContentTracker::ResolveAssetName(part->get_Category(), part->get_ModelKey());
            EXPECT_TRUE(std::filesystem::exists(std::string(ShippedAssetsDir()) + "/Resources/" + asset + ".prefab.json"))
                << part->get_Id() << " " << asset;
        }
    }

    // a mission whose completion unlocks an area, and only areas that exist in the lists
    std::vector<std::string> areas;
    for (const game::ContentDefinition* record : db.GetAllLocationRecords())
        if (dynamic_cast<const game::MissionLocationDefinition*>(record) != nullptr) areas.push_back(record->get_Id());
    bool unlocks = false;
    for (const game::MissionDefinition* mission : db.GetAllMissions()) {
        SCOPED_TRACE(mission->get_Id());
        unlocks = unlocks || !mission->EnumerateIdList1().empty();
        for (const auto& list : {mission->EnumerateIdList1(), mission->EnumerateIdList2(), mission->EnumerateIdList3()})
            for (const std::string& id : list) EXPECT_NE(std::find(areas.begin(), areas.end(), id), areas.end()) << id;
    }
    EXPECT_TRUE(unlocks);

    // a mission that asks for a gun of a class no starting gun has, whose class
    // the store lists a gun of, bought with the coins the missions reward
    bool asksForAGun = false;
    for (const game::MissionDefinition* mission : db.GetAllMissions()) {
        const std::int32_t asked = mission->FindObjectiveCategory();
        if (asked <= 1 || mission->get_Kind() == 12) continue;
        SCOPED_TRACE(mission->get_Id());
        bool started = false;
        for (const std::string& id : {db.get_RefillMeterSettings()->get_StartWeaponId1(),
                                      db.get_RefillMeterSettings()->get_StartWeaponId2()})
            if (const game::WeaponDefinition* gun = db.GetWeaponDefinition(id)) started = started || gun->get_Class() == asked;
        if (started) continue;
        // the store listing group named by the class
        const auto* group = db.GetStoreListingGroup(game::WeaponDefinition::GetEnumText(asked));
        ASSERT_NE(group, nullptr) << game::WeaponDefinition::GetEnumText(asked);
        const game::WeaponDefinition* offered = nullptr;
        for (const auto& listing : *group) {
            game::StoreItemDefinition* item = listing != nullptr ? listing->GetStoreItem() : nullptr;
            if (item != nullptr && item->GetWeaponDefinition() != nullptr) {
                offered = item->GetWeaponDefinition();
                break;
            }
        }
        ASSERT_NE(offered, nullptr) << game::WeaponDefinition::GetEnumText(asked);
        EXPECT_EQ(offered->get_Class(), asked);
        bool coins = false;
        for (const game::ItemAmount& cost : offered->GetCosts()) coins = coins || cost.get_Id() == "coins";
        EXPECT_TRUE(coins) << offered->get_Id();
        asksForAGun = true;
    }
    EXPECT_TRUE(asksForAGun);

    // a listing in the group it names, naming an existing store item or, as a
    // category, a group with listings; and a product granting an existing store item
    const std::vector<game::StoreListingDefinition*> listings = db.GetAllStoreListings().ToVector();
    ASSERT_FALSE(listings.empty());
    for (game::StoreListingDefinition* listing : listings) {
        SCOPED_TRACE(listing->get_Id());
        if (listing->IsGroup()) {
            const auto* members = db.GetStoreListingGroup(listing->get_Id());
            ASSERT_NE(members, nullptr);
            EXPECT_FALSE(members->empty());
        } else {
            EXPECT_NE(listing->GetStoreItem(), nullptr);
        }
        const std::vector<std::string> groupKeys = listing->EnumerateGroupKeys();
        ASSERT_FALSE(groupKeys.empty());
        for (const std::string& key : groupKeys) {
            const auto* group = db.GetStoreListingGroup(key);
            ASSERT_NE(group, nullptr) << key;
            EXPECT_TRUE(std::any_of(group->begin(), group->end(),
                                    [listing](const auto& member) { return member.get() == listing; }))
                << key;
        }
    }
    const auto products = db.GetAllProducts();
    ASSERT_NE(products, nullptr);
    for (const game::ProductDefinition* product : *products) {
        SCOPED_TRACE(product->get_ProductId());
        const game::StoreItemDefinition* item = db.GetStoreItem(product->get_StoreItemId());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->get_ProductId(), product->get_ProductId());
        EXPECT_GT(product->GetPrice(), 0.0f);
    }
}

// A mission's prefabs are looked for under its location's scene; the canyon's
// range brings its target turns that way.
TEST_F(SampleContent, EveryMissionPrefabIsShippedUnderItsLocationsScene) {
    GameDatabase& db = Database();
    int listed = 0;
    for (const game::MissionDefinition* mission : db.GetAllMissions()) {
        SCOPED_TRACE(mission->get_Id());
        std::string list = mission->get_PrefabList();
        std::replace(list.begin(), list.end(), ',', ' ');
        std::istringstream names(list);
        for (std::string name; names >> name;) {
            const auto* area = dynamic_cast<const game::MissionLocationDefinition*>(
                db.GetLocationRecord(mission->get_LocationKey()));
            ASSERT_NE(area, nullptr) << mission->get_LocationKey();
            const std::string path = std::string(ShippedAssetsDir()) + "/Resources/MissionPrefabs/" +
                                     area->get_SceneName() + "/" + name + ".prefab.json";
            EXPECT_TRUE(std::filesystem::exists(path)) << path;
            ++listed;
        }
    }
    EXPECT_GE(listed, 1);
    const game::MissionDefinition* range = db.GetMission("canyon_range_targets");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->get_PrefabList(), "RangeLane");
}

TEST_F(SampleContent, EveryLocationStoreLinkNamesAShippedLocationAndStoreItem) {
    GameDatabase& db = Database();
    int links = 0;
    for (const game::ContentDefinition* record : db.GetAllLocationRecords().ToVector()) {
        // the location records also hold the level variants
        const auto* location = dynamic_cast<const game::MissionLocationDefinition*>(record);
        if (location == nullptr) continue;
        const game::LocationStoreLink* link = db.GetLocationStoreLink(location->get_RecordKey());
        if (link == nullptr) continue;
        ++links;
        EXPECT_NE(link->get_StoreItem(), nullptr) << location->GetId() << " links to " << link->get_StoreItemId();
    }
    EXPECT_EQ(links, 1) << "the canyon's field kit";
}

// A timed gun part's reminder names the part's category (the advisor shows it too): every category a
// shipped part carries is a shipped record, and its name is a text of every shipped language's main table.
TEST_F(SampleContent, EveryPartsCategoryIsNamedInEachShippedLanguage) {
    std::vector<const game::WeaponCategoryDefinition*> categories;
    for (const game::WeaponRecord* weapon : Database().GetAllWeapons().ToVector()) {
        for (const game::WeaponDefinition* part : weapon->GetPartDefinitions()) {
            ASSERT_TRUE(part->get_HasCategory()) << part->get_Id();
            const game::WeaponCategoryDefinition* category = Database().FindWeaponCategory(part->get_Category());
            ASSERT_NE(category, nullptr) << part->get_Id() << " has category " << part->get_Category();
            if (std::find(categories.begin(), categories.end(), category) == categories.end())
                categories.push_back(category);
        }
    }
    ASSERT_GE(categories.size(), 4U) << "ammunition, barrel, muzzle and level parts ship";
    for (const char* language : {"en", "fr"}) {
        game::ContentStringTables::set_Language(language);
        for (const game::WeaponCategoryDefinition* category : categories)
            EXPECT_NE(game::ContentStringTables::GetString("Main", category->get_NameKey(), ""), "")
                << language << ": " << category->get_NameKey();
    }
    game::ContentStringTables::Reset();
}

// One gun pays a won hunt a bonus of its own: the handgun, which the shooter holds in its second slot (the
// results give that slot a row), one gem, a currency no hunt pays its reward or kill bonus in (so the results
// count two totals).
TEST_F(SampleContent, OnlyTheHandgunPaysAWonHuntABonusOfOneGem) {
    GameDatabase& db = Database();
    for (const char* gun : {"rifle_hunter", "bow_recurve", "rifle_marksman", "pistol_ranger"}) {
        SCOPED_TRACE(gun);
        const game::WeaponDefinition* weapon = db.GetWeaponDefinition(gun);
        ASSERT_NE(weapon, nullptr);
        const std::optional<game::ItemAmount> payout = weapon->GetMissionPayout();
        if (std::string_view(gun) != "pistol_ranger") {
            EXPECT_FALSE(payout.has_value()) << payout->get_Id();
            continue;
        }
        EXPECT_EQ(weapon->get_Class(), static_cast<std::int32_t>(game::WeaponClass::Handgun));
        ASSERT_TRUE(payout.has_value());
        EXPECT_EQ(payout->get_Id(), "gems");
        EXPECT_EQ(payout->get_Count(), 1);
        EXPECT_NE(db.GetItem(payout->get_Id()), nullptr) << "a shipped currency";
        ASSERT_NE(db.get_MissionRewardSettings(), nullptr);
        EXPECT_NE(db.get_MissionRewardSettings()->get_RewardItemId(), payout->get_Id());
        for (const game::MissionDefinition* mission : db.GetAllMissions())
            EXPECT_NE(mission->GetRewardCurrency(), payout->get_Id()) << mission->get_Id();
    }
}

TEST_F(SampleContent, ThePreviewTurnsWithTheShippedDefaultRotationRecord) {
    const game::PreviewRotationSettings* rotation =
        Database().GetPreviewRotationSettings(game::PreviewRotationSettings::kDefaultKey);
    ASSERT_NE(rotation, nullptr);
    EXPECT_GT(rotation->pitchLimit, 0.0f);
    EXPECT_LT(rotation->yawLimit, 0.0f) << "the yaw is free";
    for (float value : {rotation->yawSensitivity, rotation->pitchSensitivity, rotation->maxSpeed, rotation->dragRate,
                        rotation->releaseYawRate, rotation->releasePitchRate, rotation->returnRate})
        EXPECT_GT(value, 0.0f);
    EXPECT_GT(rotation->sideThreshold, 0.0f);
    EXPECT_LT(rotation->sideThreshold, 1.0f) << "a cosine";
}

}  // namespace

namespace {

// The shipped data with an engine running, for the level pieces' objects.
class SampleLevelContent : public ShippedGameData {
protected:
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        ShippedGameData::SetUp();
    }
    void TearDown() override {
        ShippedGameData::TearDown();
        world.reset();
    }
    std::unique_ptr<engine::Engine> world;
};

bool HoldsPlace(const engine::Transform& transform, const std::string& name) {
    if (transform.get_gameObject()->get_name() == name) return true;
    for (int i = 0; i < transform.get_childCount(); ++i)
        if (HoldsPlace(*transform.GetChild(i), name)) return true;
    return false;
}

template <class T>
std::vector<const T*> ShippedRecords(const char* file, game::RecordList& held) {
    const std::optional<game::RecordList> read =
        game::DataAssetReader::LoadFile(std::filesystem::path(ShippedAssetsDir()) / "StreamingAssets" / file);
    std::vector<const T*> records;
    if (!read) return records;
    held = *read;
    for (const auto& record : held)
        if (const auto* typed = dynamic_cast<const T*>(record.get())) records.push_back(typed);
    return records;
}

}  // namespace

// The canyon's special mission: a tuned hunt of the canyon, drawn first there and
// ready at once, whose bubble and boars have their place in the canyon's level piece.
TEST_F(SampleLevelContent, TheCanyonsSpecialMissionIsItsOnlyTunedMissionAndHasItsPlacesInTheLevel) {
    GameDatabase& db = Database();
    const game::MissionDefinition* special = db.GetMission("canyon_rim_boars");
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->get_LocationKey(), "canyon");
    const auto* area = dynamic_cast<const game::MissionLocationDefinition*>(db.GetLocationRecord("canyon"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->get_SceneName(), "canyon") << "the location state's key";
    EXPECT_EQ(special->get_TargetId(), "boar");
    EXPECT_NE(db.GetAnimal(special->get_TargetId()), nullptr);
    EXPECT_GT(special->GetRequiredTargetCount(), 0);
    EXPECT_GT(special->get_TimeLimit(), 0);

    // maxPlays, weight, requiredSuccesses, chargeTarget, chargeBonus and intro, as the game state reads them
    const game::MissionTuningDefinition* tuning = db.GetMissionTuning(special->get_Id());
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->get_MinCount(), 1) << "retired after one win";
    EXPECT_GT(tuning->get_MinCountFactor(), 0.0f) << "a weight the draw can pick";
    EXPECT_EQ(tuning->get_SecondMinCount(), 0) << "no special win needed first";
    EXPECT_GT(tuning->get_TargetCount(), 0);
    EXPECT_GT(tuning->get_StepBonus(), 0);
    EXPECT_TRUE(tuning->get_AltMode()) << "the intro: drawn first and charged at once";

    // No other canyon mission has a tuning record: setting one up would mark the
    // canyon's special mission played and replace it before the player got to it.
    int tuned = 0;
    for (const game::MissionDefinition* mission : db.GetAllMissions())
        if (mission->get_LocationKey() == "canyon" && db.GetMissionTuning(mission->get_Id()) != nullptr) {
            ++tuned;
            EXPECT_EQ(mission->get_Id(), special->get_Id());
        }
    EXPECT_EQ(tuned, 1);

    // The bubble hangs on the placement, the boars and the wary mule deer beside them come out at
    // their spawn points.
    auto* places = engine::Resources::Load<engine::GameObject>("Levels/Canyon/Places");
    ASSERT_NE(places, nullptr);
    EXPECT_TRUE(HoldsPlace(*places->get_transform(), special->get_PlacementName())) << special->get_PlacementName();
    const auto entries = special->EnumerateObjectives();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0]->get_AnimalId(), "boar");
    EXPECT_EQ(entries[1]->get_AnimalId(), "mule_deer");
    EXPECT_EQ(entries[1]->get_BehaviourId(), "wary");
    for (const game::MissionTargetEntry* entry : entries)
        EXPECT_TRUE(HoldsPlace(*places->get_transform(), entry->get_SpawnPointName())) << entry->get_SpawnPointName();
    const game::AnimalDefinition* muleDeer = db.GetAnimal("mule_deer");
    ASSERT_NE(muleDeer, nullptr);
    EXPECT_EQ(muleDeer->get_Kind(), 2) << "a kind with a flee state within the level";
}

// The convoy's truck carries its cargo: the model's attachment record names a shipped prop and a
// mount that the truck's prefab holds.
TEST_F(SampleLevelContent, TheTruckCarriesItsCargoOnItsBody) {
    GameDatabase& db = Database();
    const game::AnimalModelDefinition* truck = db.GetAnimalModel("truck");
    ASSERT_NE(truck, nullptr);
    const game::ActorAttachmentDefinition* cargo = db.GetActorAttachment(truck->get_AttachmentId1());
    ASSERT_NE(cargo, nullptr) << truck->get_AttachmentId1();
    ASSERT_TRUE(cargo->get_IsValid());
    EXPECT_NE(engine::Resources::Load<engine::GameObject>(cargo->get_PrefabPath()), nullptr) << cargo->get_PrefabPath();
    auto* body = engine::Resources::Load<engine::GameObject>(truck->get_PrefabPath());
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(cargo->get_MountName().empty());
    EXPECT_TRUE(HoldsPlace(*body->get_transform(), cargo->get_MountName())) << cargo->get_MountName();
}

// A gun of mechanism 8 (repeat fire) loops its fire clips, and each loop calls the shot routine.
TEST_F(SampleLevelContent, ARepeatFireGunLoopsFireClipsThatShootEachLoop) {
    GameDatabase& db = Database();
    int repeating = 0;
    for (const game::WeaponRecord* weapon : db.GetAllWeapons().ToVector()) {
        const game::WeaponDefinition* definition = weapon->get_Definition();
        if (definition == nullptr || definition->get_Mechanism() != 8) continue;
        ++repeating;
        SCOPED_TRACE(definition->get_Id());
        const game::WeaponModelDefinition* model = db.GetWeaponModel(definition->get_ModelKey());
        ASSERT_NE(model, nullptr);
        auto* prefab = engine::Resources::Load<engine::GameObject>(model->get_PartName1());
        ASSERT_NE(prefab, nullptr) << model->get_PartName1();
        const auto* builder = prefab->GetComponent<game::AnimationClipBuilder>();
        ASSERT_NE(builder, nullptr);
        for (const char* name : {"fire", "fire_scoped"}) {
            const auto clip = std::find_if(builder->clips.begin(), builder->clips.end(),
                                           [name](const auto& c) { return c.name == name; });
            ASSERT_NE(clip, builder->clips.end()) << name;
            EXPECT_EQ(clip->wrapMode, engine::WrapMode::Loop) << name;
            EXPECT_GT(clip->length, 0.0f) << name;
            EXPECT_TRUE(std::any_of(clip->events.begin(), clip->events.end(), [](const auto& event) {
                return event.kind == game::AnimationEventTarget::Self && event.typeName == "WeaponController" &&
                       event.methodName == "FireShot" && event.time == 0.0f;
            })) << name;
        }
    }
    EXPECT_EQ(repeating, 1) << "the pistol";
}

// The hunting season's dated entry, its mission in the forest's scene, the area
// it is played in (listed apart, named by no location) and its points.
TEST_F(SampleContent, TheHuntingSeasonShipsItsOwnForestMissionAndItsPoints) {
    GameDatabase& db = Database();
    game::RecordList content, missions, values;
    const auto entries = ShippedRecords<game::ScheduledContentEntry>("scheduled_content.xml", content);
    const auto season = std::find_if(entries.begin(), entries.end(),
                                     [](const auto* entry) { return entry->get_Id() == "hunting_season"; });
    ASSERT_NE(season, entries.end());
    EXPECT_EQ((*season)->get_LocationId(), "forest");
    const auto scheduled = ShippedRecords<game::ScheduledMissionDefinition>("scheduled_missions.xml", missions);
    const auto record = std::find_if(scheduled.begin(), scheduled.end(),
                                     [](const auto* mission) { return mission->get_EntryId() == "hunting_season"; });
    ASSERT_NE(record, scheduled.end());
    // Its window lies inside the entry's.
    EXPECT_FALSE((*record)->get_Start() < (*season)->get_Start());
    EXPECT_FALSE((*season)->get_End() < (*record)->get_End());
    const game::MissionDefinition* mission = db.GetMission((*record)->get_MissionId());
    ASSERT_NE(mission, nullptr);
    const auto* area = dynamic_cast<const game::MissionLocationDefinition*>(db.GetLocationRecord(mission->get_LocationKey()));
    const auto* forest = dynamic_cast<const game::MissionLocationDefinition*>(db.GetLocationRecord("forest"));
    ASSERT_NE(area, nullptr);
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(area->get_Kind(), 8);
    EXPECT_EQ(area->get_SceneName(), forest->get_SceneName());
    EXPECT_EQ(area->GetThirdNameOrSecond(), forest->GetThirdNameOrSecond());
    for (const game::LocationDefinition* location : db.GetAllLocations()) {
        const auto linked = location->GetLinkedRecords();
        EXPECT_EQ(std::find(linked.begin(), linked.end(), std::to_string(area->get_RecordKey())), linked.end())
            << location->get_Id();
    }
    const auto points = ShippedRecords<game::ScheduledMissionValue>("scheduled_mission_values.xml", values);
    ASSERT_EQ(points.size(), 1U);
    EXPECT_EQ(points.front()->get_EntryId(), "hunting_season");
    EXPECT_EQ(points.front()->get_MissionId(), mission->get_Id());
    EXPECT_GE(points.front()->get_Value(), 1);
}

// The marksman rifle's autumn sale waits for its dates; the offer after the score hunt adds its own
// sale of the rifle, which the rifle prefers: the item's sales are kept in the sale ordering.
TEST_F(SampleContent, AnOfferedSaleOfTheMarksmanRifleComesBeforeItsDatedAutumnSale) {
    const auto* sales = Database().GetSalesForStoreItem("rifle_marksman");
    ASSERT_NE(sales, nullptr);
    ASSERT_EQ(sales->size(), 1U);
    EXPECT_EQ(sales->front()->get_Key(), "sale_rifle_marksman_autumn");
    EXPECT_FALSE(sales->front()->HasOffer());

    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    game::SaleOfferDefinition* offer = nullptr;
    for (game::SaleOfferDefinition* each : Database().GetAllSaleOffers().ToVector())
        if (each != nullptr && each->get_Key() == "offer_marksman_after_score") offer = each;
    ASSERT_NE(offer, nullptr);
    offer->Activate();
    sales = Database().GetSalesForStoreItem("rifle_marksman");
    ASSERT_EQ(sales->size(), 2U);
    EXPECT_EQ((*sales)[0]->get_Offer(), offer) << "the offered sale first";
    EXPECT_EQ((*sales)[1]->get_Key(), "sale_rifle_marksman_autumn");
    EXPECT_LT(game::StoreSaleDefinition::Compare((*sales)[0].get(), (*sales)[1].get()), 0);
    EXPECT_GT(game::StoreSaleDefinition::Compare((*sales)[1].get(), (*sales)[0].get()), 0);
    game::PlayerProfile::SetInstance(nullptr);
}

// One mission offer ships: the results of the canyon rim's boar hunt (kind 0, the way out) open the
// special offer, whose store item a sale sells; it fits that mission alone, and only until it was shown.
TEST_F(SampleContent, TheCanyonRimsBoarHuntAloneLinksTheSpecialOfferToItsResults) {
    const std::vector<game::MissionOfferDefinition*> offers = Database().GetAllMissionOffers().ToVector();
    ASSERT_EQ(offers.size(), 1U);
    game::MissionOfferDefinition* offer = offers.front();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->GetId(), "offer_rim_boars_results");
    EXPECT_EQ(offer->get_Kind(), 0);
    EXPECT_FALSE(offer->get_Silent());
    ASSERT_NE(Database().GetStoreItem(game::StoreItemDefinition::SpecialOfferItemId), nullptr);
    const auto* sales = Database().GetSalesForStoreItem(game::StoreItemDefinition::SpecialOfferItemId);
    ASSERT_NE(sales, nullptr);
    EXPECT_FALSE(sales->empty());

    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    std::vector<std::string> fitting;
    for (const game::MissionDefinition* mission : Database().GetAllMissions())
        if (game::MissionOfferLookup::Matches(offer, mission)) fitting.push_back(mission->GetId());
    EXPECT_EQ(fitting, std::vector<std::string>{"canyon_rim_boars"});
    profile.MarkOfferShown(offer->GetId());
    EXPECT_FALSE(game::MissionOfferLookup::Matches(offer, Database().GetMission("canyon_rim_boars")));
    game::PlayerProfile::SetInstance(nullptr);
}

// The time trial's reward pays its two amounts, two refills of the meter and the canyon's one goal; a second
// grant completes nothing new and the meter stops at its maximum.
TEST_F(SampleContent, TheTimeTrialsRewardPaysRefillsAndCompletesTheCanyonsOnlyGoal) {
    game::StoreItemDefinition* reward = Database().GetStoreItem("reward_time_trial");
    ASSERT_NE(reward, nullptr);
    std::vector<std::string> members;
    for (const game::StoreItemDefinition* member : reward->GetBundleItems()) members.push_back(member->get_Id());
    EXPECT_EQ(members, (std::vector<std::string>{"reward_time_trial", "reward_trial_coins", "reward_trial_gems",
                                                 "reward_trial_refill", "reward_trial_goal"}));
    const GameDatabase::Group<game::GoalDefinition>* canyon = Database().GetGoalGroup("canyon");
    ASSERT_NE(canyon, nullptr);
    ASSERT_EQ(canyon->size(), 1U);
    const game::GoalDefinition* goal = canyon->front().get();
    EXPECT_EQ(goal->GetId(), "goal_canyon_wolf_trial");
    ASSERT_NE(Database().FindLocation("canyon"), nullptr) << "the goal's group names a location";

    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    profile.get_RefillMeter().set_Maximum(10);
    const std::int32_t meter = profile.get_RefillMeter().get_Value();
    ASSERT_LE(meter, 7);
    reward->Grant("9");
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 100);
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 5);
    EXPECT_EQ(profile.get_RefillMeter().get_Value(), meter + 2);
    EXPECT_TRUE(profile.IsGoalCompleted(goal));
    EXPECT_EQ(profile.get_CompletedGoalCount(), 1);
    EXPECT_TRUE(profile.GetIdFlag("canyon")) << "its group done, the goal opens the canyon's name";
    EXPECT_TRUE(Database().GetStoreItem("reward_trial_goal")->IsExhausted());
    profile.get_RefillMeter().Add(10, false);
    reward->Grant("9");
    EXPECT_EQ(profile.get_RefillMeter().get_Value(), 10);
    EXPECT_EQ(profile.get_CompletedGoalCount(), 1);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 200);
    game::PlayerProfile::SetInstance(nullptr);
}

// The field kit holds the starter bundle: it is offered only once the starter can no longer be bought, which a
// player who owns the starter's rifle cannot.
TEST_F(SampleContent, TheFieldKitIsOfferedOnlyOnceTheStarterBundleCannotBeBought) {
    game::StoreItemDefinition* kit = Database().GetStoreItem("bundle_field_kit");
    game::StoreItemDefinition* starter = Database().GetStoreItem("bundle_starter");
    ASSERT_NE(kit, nullptr);
    ASSERT_NE(starter, nullptr);
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    EXPECT_FALSE(starter->IsOwned());
    EXPECT_TRUE(kit->IsOwned()) << "the starter is still for sale";
    (void)profile.get_OwnedWeapons().AddWeapon("rifle_hunter");
    EXPECT_TRUE(starter->IsOwned());
    EXPECT_FALSE(kit->IsOwned());
    game::PlayerProfile::SetInstance(nullptr);
}

// The ranger pistol has a summer and a winter sale: both are its candidates, kept in the sale ordering, and
// on each day only the sale whose window holds it runs and is the one in force.
TEST_F(SampleContent, TheRangerPistolsSummerAndWinterSalesEachRunInTheirOwnWindow) {
    const auto* sales = Database().GetSalesForStoreItem("pistol_ranger");
    ASSERT_NE(sales, nullptr);
    ASSERT_EQ(sales->size(), 2U);
    std::map<std::string, game::StoreSaleDefinition*> byKey;
    for (const auto& sale : *sales) byKey[sale->get_Key()] = sale.get();
    ASSERT_EQ(byKey.count("sale_pistol_ranger_summer"), 1U);
    ASSERT_EQ(byKey.count("sale_pistol_ranger_winter"), 1U);
    EXPECT_LT(game::StoreSaleDefinition::Compare((*sales)[0].get(), (*sales)[1].get()), 0);
    EXPECT_GT(game::StoreSaleDefinition::Compare((*sales)[1].get(), (*sales)[0].get()), 0);
    EXPECT_EQ(byKey["sale_pistol_ranger_winter"]->GetLabelKey(), "sale.label.winter");

    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    struct Day {
        const char* date;
        const char* running;  // null: neither
    };
    const Day days[] = {{"2027-06-10T12:00:00Z", "sale_pistol_ranger_summer"},
                        {"2027-12-25T12:00:00Z", "sale_pistol_ranger_winter"},
                        {"2027-09-01T12:00:00Z", nullptr}};
    for (const Day& day : days) {
        SCOPED_TRACE(day.date);
        const std::optional<game::DateTime> now = game::DateTime::TryParse(day.date);
        ASSERT_TRUE(now);
        // Each day starts from freshly loaded sales, as a launch on that day would.
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        Database().LoadAllTables();
        sales = Database().GetSalesForStoreItem("pistol_ranger");
        ASSERT_NE(sales, nullptr);
        std::string running;
        for (const auto& sale : *sales) {
            (void)sale->UpdateRemaining(*now);
            if (sale->IsRunningNow()) running += sale->get_Key();
        }
        EXPECT_EQ(running, day.running != nullptr ? day.running : "");
        game::StoreItemDefinition* pistol = Database().GetStoreItem("pistol_ranger");
        ASSERT_NE(pistol, nullptr);
        pistol->RefreshActiveSale();
        const game::StoreSaleDefinition* active = pistol->GetActiveSale();
        EXPECT_EQ(active != nullptr ? active->get_Key() : std::string(), running);
    }
    game::PlayerProfile::SetInstance(nullptr);
}

// Only the canyon dresses the player's hands: its skin record names a shipped texture; the other
// locations keep the hand model's own.
// With the debug switch that swaps animal assets on, the counted targets still show a shipped prefab.
TEST_F(SampleContent, TheSwappedAnimalAssetIsAShippedPrefab) {
    game::DebugOptionBool& swap = game::AnimalDefinition::get_SwapAssetsOption();
    swap.SetValue(true, false);
    struct SwitchOff {
        game::DebugOptionBool& option;
        ~SwitchOff() { option.SetValue(false, false); }
    } switchOff{swap};
    for (const char* id : {"deer", "boar", "wolf"}) {
        SCOPED_TRACE(id);
        game::AnimalDefinition* animal = Database().GetAnimal(id);
        ASSERT_NE(animal, nullptr);
        ASSERT_TRUE(animal->get_IsKind1Or4());
        game::AssetReference* reference = animal->GetAssetReference(0);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->get_Path(), game::AnimalDefinition::kSwapAssetName);
        EXPECT_TRUE(std::filesystem::exists(ShippedAssetsDir() + "/Resources/" + reference->get_Path() + ".prefab.json"))
            << reference->get_Path();
    }
}

TEST_F(SampleContent, OnlyTheCanyonNamesAShooterSkinAndItsTextureShips) {
    std::vector<std::string> skinned;
    for (const game::LocationDefinition* location : Database().GetAllLocations()) {
        if (location == nullptr || location->get_SkinId().empty()) continue;
        skinned.push_back(location->get_Id());
        SCOPED_TRACE(location->get_Id());
        const game::ShooterSetupDefinition* skin = Database().GetShooterSetup(location->get_SkinId());
        ASSERT_NE(skin, nullptr) << location->get_SkinId();
        EXPECT_NE(engine::Resources::Load<engine::Texture2D>(skin->get_AssetName()), nullptr) << skin->get_AssetName();
    }
    EXPECT_EQ(skinned, std::vector<std::string>{"canyon"});
    EXPECT_EQ(Database().GetShooterSetup("no_such_skin"), nullptr);
}

// The profile's location flags live only while the game runs (its save holds none): the forest's record
// opens the forest's name at each launch as the boot syncs the profile, before the menus first ask
// which special mission the forest holds. Only the name: the forest's areas open from the title.
TEST_F(SampleContent, TheForestOpensAtEachLaunchFromItsRecordThoughTheSaveHoldsNoLocationFlags) {
    const game::LocationDefinition* forest = Database().FindLocation("forest");
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->get_UnlockMode(), 2);
    struct Installed {
        Installed() { game::PlayerProfile::SetInstance(&profile); }
        ~Installed() { game::PlayerProfile::SetInstance(nullptr); }
        game::PlayerProfile profile;
    };
    std::string saved;
    {
        Installed installed;
        game::MissionSession session;
        session.Init();
        EXPECT_FALSE(installed.profile.GetIdFlag("forest"));
        session.SyncProfileLocations();
        EXPECT_TRUE(installed.profile.GetIdFlag("forest"));
        EXPECT_FALSE(installed.profile.ContainsLocationId("forest"));
        EXPECT_FALSE(installed.profile.GetIdFlag("canyon")) << "the score hunt's win opens the canyon";
        saved = installed.profile.WriteText(false);
    }
    Installed installed;
    installed.profile.ReadText(saved);
    EXPECT_FALSE(installed.profile.GetIdFlag("forest")) << "the save holds no location flag";
    game::MissionSession session;
    session.Init();
    session.SyncProfileLocations();
    EXPECT_TRUE(installed.profile.GetIdFlag("forest"));
}


// The running mission's objective text names the kill type of its zone from the shipped tables of
// every language, for every zone and for any kill, and never takes a location group's name for it.
TEST_F(SampleContent, ObjectiveTextsNameEveryKillTypeFromEveryLanguagesTable) {
    const game::AnimalDefinition* animal = Database().GetAnimal("deer");
    ASSERT_NE(animal, nullptr);
    auto mission = engine::ScriptableObject::CreateInstance<game::MissionDefinition>();
    mission->set_TargetId(animal->get_Id());
    std::vector<std::int32_t> killTypes{game::MissionDefinition::kAnyKillType};
    for (std::int32_t zone = 0; zone < game::HitZoneNames::kNoZone; ++zone) killTypes.push_back(zone);
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        const std::string groupName = game::GameHelpers::LocalizeEnum("0");
        ExpectShippedText("location group 0", groupName);
        std::vector<std::string> texts;
        for (const std::int32_t killType : killTypes) {
            mission->set_KillType(killType);
            const std::string text = game::GameHelpers::FormatObjectiveText(game::GameHelpers::kObjectivePrefix,
                                                                            mission.get(), animal, true, 2);
            SCOPED_TRACE(std::to_string(killType) + ": " + text);
            ExpectShippedText("objective text", text);
            EXPECT_EQ(text.find(groupName), std::string::npos);
            texts.push_back(text);
        }
        // each kill type reads differently
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
    }
}

// The menu and mission widgets read these texts by key from the shipped tables: every language
// holds each of them, so none shows a missing-text marker or an empty text.
TEST_F(SampleContent, EveryTextKeyTheMenuWidgetsReadIsInEveryLanguagesTable) {
    const char* localized[] = {game::ZoomPanel::TextKeyZoomOff,
                               game::ZoomPanel::TextKeyZoomFormat,
                               game::LocationProgressHint::FallbackKey,
                               game::LoadoutScreen::PrimarySlotTitle,
                               game::LoadoutScreen::SecondarySlotTitle,
                               game::SeriesMissionInfoPanel::SeriesRemainingSingular,
                               game::SeriesMissionInfoPanel::SeriesRemainingPlural,
                               game::TimedMissionInfoPanel::CountdownEndedText,
                               game::WeaponCategoryPicker::PrimaryTitleKey,
                               game::WeaponCategoryPicker::SecondaryTitleKey,
                               game::LoadingStatusPanel::StageText0,
                               game::LoadingStatusPanel::StageText1,
                               game::LoadingStatusPanel::StageText2};
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        for (const char* key : localized) {
            const std::string text = game::UiHelpers::Localize(key);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_EQ(text.find('['), std::string::npos) << key << ": " << text;
        }
        EXPECT_FALSE(game::TextLocale::GetText(game::MissionResultsScreen::UiTextTable,
                                               game::MissionResultsScreen::ReplayBlockedText)
                         .empty());
        // the report's template holds the report (and a second, empty, line)
        const std::string layout = game::TextLocale::GetText(game::SettingsReportScreen::UiTextTable,
                                                             game::SettingsReportScreen::ReportTemplate);
        EXPECT_NE(layout.find("{0}"), std::string::npos) << layout;
    }
}

// Every text key a shipped record or UI prefab names (a record's name, description, title, text,
// body or button; a prefab's text, advice and tutorial text-listener keys) is in its table in every language: "Table.key"
// in that table, a bare key in the main table the records' and the advice panel's lookups read.
TEST_F(SampleContent, EveryTextKeyTheShippedRecordsAndPrefabsNameIsInEveryLanguagesTable) {
    const std::set<std::string> keyFields = {"nameKey",  "descriptionKey", "titleKey",   "textKey",
                                             "textKey1", "textKey2",       "subtitleKey", "bodyKey",
                                             "buttonKey", "bannerTextKey", "captionKey", "badgeKey"};
    std::set<std::string> keys;
    const std::filesystem::path data = std::filesystem::path(ShippedAssetsDir()) / "Resources" / "GameData";
    const std::function<void(const pugi::xml_node&)> walk = [&](const pugi::xml_node& node) {
        for (const pugi::xml_attribute attribute : node.attributes())
            if (keyFields.contains(attribute.name()) && *attribute.value() != 0) keys.insert(attribute.value());
        for (const pugi::xml_node child : node.children()) {
            if (keyFields.contains(child.name()) && !child.text().empty()) keys.insert(child.text().get());
            walk(child);
        }
    };
    for (const auto& file : std::filesystem::directory_iterator(data)) {
        if (file.path().extension() != ".xml") continue;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(file.path().c_str())) << file.path();
        walk(document);
    }
    const std::size_t recordKeys = keys.size();
    EXPECT_GE(recordKeys, 60U) << "the animals', parts', goals', areas' and listings' keys";
    const std::regex prefabKey(R"re("(textKey|titleKey|bodyKey|buttonKey)"\s*:\s*"([^"]+)")re");
    // a tutorial step's text listener shows its key's main-table text
    const std::regex listenerKey(R"re("LocalizedTextListener", "fields": \{"text": \{"ref": \d+\}, "key": "([^"]+)")re");
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(ShippedAssetsDir()) / "Resources" / "UI")) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), prefabKey), end; it != end; ++it)
            keys.insert((*it)[2].str());
        for (std::sregex_iterator it(text.begin(), text.end(), listenerKey), end; it != end; ++it)
            keys.insert((*it)[1].str());
    }
    EXPECT_GT(keys.size(), recordKeys) << "the prefabs name keys too";
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        for (const std::string& key : keys) {
            const std::size_t dot = key.find('.');
            const std::string table = dot == std::string::npos ? std::string() : key.substr(0, dot);
            const bool composite = table == "Main" || table == "UI" || table == "Alerts";
            const std::string text = composite ? game::TextLocale::GetText(table, key.substr(dot + 1))
                                               : game::UiHelpers::GetText(key);
            EXPECT_FALSE(text.empty()) << key;
        }
    }
}

// The carousel, its upgrades, the gun stats, the consumable prompts, the failure reasons, the
// durations and download line, the store's location groups and the scheduled events' load error
// read these keys from the main table, and every mission's objectives, every weapon slot's name and
// every animal's and part's name are built from shipped texts: no missing-text marker anywhere.
TEST_F(SampleContent, EveryTextTheStoreCarouselStatsAndMissionTextsReadIsInEveryLanguagesTable) {
    using Upgrades = game::CarrouselUpgrades;
    const char* keys[] = {game::CarrouselListEntry::kCountdownLabelKey, game::CarrouselScreen::kBuyCaptionKey,
                          game::CarrouselScreen::kSpecialPriceLabelKey, Upgrades::TimerLabelKey, Upgrades::ReadyKey,
                          Upgrades::UpgradeCaptionKey, Upgrades::SlotTitleKey, Upgrades::ConfirmKey,
                          Upgrades::TimedConfirmKey, game::GunStatsDisplay::kNotAvailableKey,
                          game::GunStatsDisplay::kDurationKey, game::GunStatsDisplay::kUseSingularKey,
                          game::GunStatsDisplay::kUsePluralKey, game::ConsumableUse::PromptKeyKind1,
                          game::ConsumableUse::PromptKeyKind2, game::ConsumableUse::PromptKeyKind8,
                          game::ConsumableUse::PromptKeyKind16, game::ConsumableUse::PromptKeyCommon,
                          game::FailureReasonPanel::RemainingTargetsKey, game::FailureReasonPanel::KillCountKey,
                          game::UiHelpers::kMinutesKey, game::UiHelpers::kHoursKey, game::UiHelpers::kHoursMinutesKey,
                          game::UiHelpers::kDownloadPercentKey, game::StoreItemDefinition::kLocationGroupKeys[0],
                          game::StoreItemDefinition::kLocationGroupKeys[1],
                          game::StoreItemDefinition::kLocationGroupKeys[2],
                          game::SaleOfferDefinition::kDefaultTitleKey, game::ScheduledEventManager::kLoadFailedTextKey};
    for (const char* language : {"en", "fr"}) {
        const ServedTexts served(language);
        SCOPED_TRACE(language);
        for (const char* key : keys) ExpectShippedText(key, game::UiHelpers::Localize(key));
        // one, two and three placeholders are filled, so the shipped patterns carry them
        EXPECT_NE(game::UiHelpers::FormatDuration(game::TimeSpan::FromMinutes(5)).find('5'), std::string::npos);
        const std::string hours = game::UiHelpers::FormatDuration(game::TimeSpan::FromMinutes(125));
        EXPECT_NE(hours.find('2'), std::string::npos) << hours;
        EXPECT_NE(hours.find('5'), std::string::npos) << hours;
        const std::string download = game::UiHelpers::FormatDownloadProgress(3 * 1048576, 0.5f);
        EXPECT_NE(download.find('3'), std::string::npos) << download;
        const std::string withShare = game::UiHelpers::FormatDownloadProgress(3 * 1048576, 0.47f, 0.0f);
        EXPECT_NE(withShare.find("47"), std::string::npos) << withShare;
        for (const game::WeaponCategoryDefinition* category : Database().GetAllWeaponCategories()) {
            std::string slot = category->get_Id();
            std::transform(slot.begin(), slot.end(), slot.begin(), [](unsigned char c) { return std::tolower(c); });
            ExpectShippedText("slot " + slot, game::UiHelpers::Localize(game::CompositeFormat::Format(
                                           Upgrades::SlotNameKeyPattern, std::array{game::FormatArg(slot)})));
        }
        ExpectShippedText("no slot", game::UiHelpers::Localize(game::CompositeFormat::Format(
                                         Upgrades::SlotNameKeyPattern, std::array{game::FormatArg(Upgrades::NoSlotName)})));
        for (const game::MissionDefinition* mission : Database().GetAllMissions())
            for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(game::MissionDefinition::kObjectiveSlotCount);
                 ++slot) {
                const std::string text = mission->GetObjectiveText(slot, nullptr);
                EXPECT_EQ(text.find('['), std::string::npos) << mission->get_Id() << " " << slot << ": " << text;
            }
        for (game::WeaponRecord* record : Database().GetAllWeapons())
            if (const game::WeaponDefinition* weapon = record->get_Definition())
                ExpectShippedText("weapon " + weapon->get_Id(), weapon->GetDisplayName());
    }
}
