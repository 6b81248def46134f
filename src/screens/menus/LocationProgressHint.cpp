/*
 * Writes a text about the player's furthest open location into one label, a single time per
 * component. Start blanks the label; Update then polls until the app root exists and its profile
 * is ready, builds the hint and sets done so that later frames return at once. BuildHintKey picks
 * the location and counts its held records, and BuildHint turns that key into text, with a general
 * fallback text behind it.
 */
#include "screens/menus/LocationProgressHint.h"

#include "app/AppRoot.h"
#include "core/CompositeFormat.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool LocationProgressHint::registered = [] {
    engine::TypeRegistry::Register<LocationProgressHint, engine::MonoBehaviour>("LocationProgressHint")
        .Field("hintText", &LocationProgressHint::hintText);
    return true;
}();

void LocationProgressHint::Start() {
    if (VromiText* text = hintText.get()) text->set_Text("");
}

void LocationProgressHint::Update() {
    if (done || !AppRoot::get_Exists() || !AppRoot::get_Instance()->get_IsProfileReady()) return;
    BuildHint();
    done = true;
}

std::string LocationProgressHint::BuildHintKey() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || !GameDatabase::get_Exists()) return {};
    const GameDatabase& database = GameDatabase::get_Instance();
    const LocationDefinition* furthest = nullptr;
    std::int32_t furthestIndex = 0;
    for (const LocationDefinition* location : database.GetAllLocations().ToVector()) {
        if (location == nullptr || location->IsExcluded() || !profile->GetIdFlag(location->get_Id())) continue;
        // The null test below lets the first open location win whatever its index, so a lone one
        // at index 0 is still found.
        const std::int32_t index = location->GetIndexInGroupAll(database);
        // on equal places the first one met stays
        if (furthest == nullptr || index > furthestIndex) {
            furthest = location;
            furthestIndex = index;
        }
    }
    if (furthest == nullptr) return {};
    int count = 0;
    for (const std::string& record : furthest->GetLinkedRecords())
        if (!record.empty() && profile->ContainsRecordId(record)) ++count;
    // Both numbers in the key start at 1: a location at index 2 with three held records gives
    // location_hint_3_4, and with none held location_hint_3_1.
    const FormatArg args[] = {furthestIndex + 1, count + 1};
    return CompositeFormat::Format(KeyFormat, args);
}

void LocationProgressHint::BuildHint() {
    VromiText* text = hintText.get();
    if (text == nullptr) return;
    const std::string key = BuildHintKey();
    // Without an open location there is no progress to hint at.
    if (key.empty()) {
        text->set_Text("");
        return;
    }
    std::string shown = UiHelpers::GetText(key);
    if (shown.empty()) shown = UiHelpers::Localize(FallbackKey);
    // The label has to hold the text before it can be asked about a missing glyph.
    text->set_Text(shown);
    // a language whose font lacks a letter of the hint shows none
    if (text->get_MissingGlyph()) text->set_Text("");
}

}  // namespace game
