/*
 * Answers questions about the service switches from the kept settings record, or from one shared
 * record of constructor values when none is kept. Settings makes that choice for the instance
 * getters, and the static shortcuts read the shared record themselves when there is no instance.
 */
#include "debug/GameSettings.h"

#include "engine/TypeRegistry.h"

namespace game {

namespace {

// Made on the first call, so it does not depend on the order in which static objects are
// initialised.
const GameSettingsData& NewRecord() {
    static const GameSettingsData record;
    return record;
}

}  // namespace

const bool GameSettings::registered = [] {
    engine::TypeRegistry::Register<GameSettings, engine::MonoBehaviour>("GameSettings");
    return true;
}();

// The cast gives null both for no record and for a record of another type, and Settings treats the
// two alike.
GameSettingsData* GameSettings::get_SettingsData() const {
    return dynamic_cast<GameSettingsData*>(get_Data());
}

const GameSettingsData& GameSettings::Settings() const {
    const GameSettingsData* data = get_SettingsData();
    return data != nullptr ? *data : NewRecord();
}

std::unique_ptr<Ser::SerializableObject> GameSettings::CreateDefaultData() const {
    return std::make_unique<GameSettingsData>();
}

bool GameSettings::GetFlag82() {
    return get_Exists() ? get_Instance()->get_Flag82() : NewRecord().saleOffersOff;
}

bool GameSettings::GetNotFlag87() {
    GameSettings* settings = get_Instance();
    return settings != nullptr ? settings->get_NotFlag87() : !NewRecord().secondTimeServer;
}

bool GameSettings::GetFlag89() {
    return get_Exists() ? get_Instance()->get_Flag89() : NewRecord().uiElementRemoved;
}

bool GameSettings::GetVideosOff(int kind) {
    const GameSettingsData& data = get_Exists() ? get_Instance()->Settings() : NewRecord();
    // Kinds 2 and 3 cross the switch numbers: kind 2 is switch 93 and kind 3 is switch 92.
    switch (kind) {
        case 0: return data.featureKind0Off;
        case 1: return data.featureKind1Off;
        case 2: return data.featureKind2Off;
        case 3: return data.featureKind3Off;
        case 4: return data.featureKind4Off;
        case 5: return data.featureKind5Off;
        default: return false;
    }
}

}  // namespace game
