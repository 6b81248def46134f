/*
 * Debug operations of the application root: level switches, memory reports, a marker object, a
 * store item grant and a report on weapon animation lengths. Most forward to a single call, while
 * the weapon report is a coroutine that builds one weapon at a time, measures it and destroys it.
 * Two function-local statics outlive the calls, the marker object and the last finished weapon
 * report, and AppRoot has a getter for each. Code that reads the game database first checks that
 * it exists.
 */
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/GameDataTables.h"
#include "core/AnimationStateHelper.h"
#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "core/LevelSwitcher.h"
#include "engine/AnimationClip.h"
#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Mesh.h"
#include "engine/MonoBehaviour.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "services/DeviceInfo.h"
#include "services/MemoryReport.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponBuilder.h"
#include "weapons/WeaponController.h"

namespace game {

namespace {

// The object the tool option creates: it only marks that the tool is on.
class DebugToolComponent : public engine::MonoBehaviour {};

engine::Ref<engine::GameObject>& ToolObject() {
    static engine::Ref<engine::GameObject> tool;
    return tool;
}

// Hands the text back after logging it, so a caller can log and store a report in one expression.
std::string Logged(std::string report) {
    engine::Debug::Log(report);
    return report;
}

}  // namespace

void AppRoot::DebugSwitchToScene0() { LevelSwitcher::LoadLevel(0); }

void AppRoot::DebugSwitchToScene1() { LevelSwitcher::LoadLevel(1); }

// Only sets the root's pending flag; without a root the request is dropped, not kept for later.
void AppRoot::DebugRequestOpenUrlAlert(bool value) {
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->set_IsOpenUrlAlertPending(value);
}

void AppRoot::DebugUnloadUnusedAssets() { (void)engine::Resources::UnloadUnusedAssets(); }

std::string AppRoot::DebugMemorySummary() { return MemoryReport::LogSummary(); }

std::string AppRoot::DebugTextureReport() { return MemoryReport::LogAssets<engine::Texture2D>(); }

std::string AppRoot::DebugMeshReport() { return MemoryReport::LogAssets<engine::Mesh>(); }

std::string AppRoot::DebugAnimationReport() { return MemoryReport::LogAssets<engine::AnimationClip>(); }

std::string AppRoot::DebugAudioReport() { return MemoryReport::LogAssets<engine::AudioClip>(); }

std::string AppRoot::DebugMemoryReport() { return MemoryReport::LogFull(); }

void AppRoot::DebugToggleToolObject(bool value) {
    engine::Ref<engine::GameObject>& tool = ToolObject();
    if (value) {
        // Switching on twice keeps the first object, so there is at most one to destroy later.
        if (tool.get() != nullptr) return;
        engine::GameObject* object = engine::GameObject::Create(kToolObjectName);
        object->AddComponent<DebugToolComponent>();
        tool = object;
        return;
    }
    if (engine::GameObject* object = tool.get()) engine::Object::Destroy(object);
    // Cleared here, so a switch-on straight afterwards creates a new object whenever the engine
    // carries out the destroy.
    tool = nullptr;
}

engine::GameObject* AppRoot::get_ToolObject() { return ToolObject().get(); }

void AppRoot::DebugGrantStoreItem(float value) {
    // The fraction is dropped towards zero before the id is formatted: 12.9 gives 12. An id
    // without a store item grants nothing.
    const FormatArg args[] = {FormatArg(static_cast<std::int32_t>(std::trunc(value)))};
    const std::string id = CompositeFormat::Format(kDebugStoreItemFormat, args);
    if (!GameDatabase::get_Exists()) return;
    if (StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(id)) item->Grant(kDebugGrantReason);
}

bool AppRoot::DebugIsDataReady() { return get_Exists() && GameDatabase::get_Exists(); }

namespace {

std::string& LastWeaponAnimationReport() {
    static std::string report;
    return report;
}

// Seconds with three decimals, whatever the locale.
std::string Seconds(float value) {
    // to_chars writes no terminating null, so the string is built from the written range; 1.23456
    // becomes "1.235".
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
    return std::string(text, end);
}

}  // namespace

// Empty until a first run finishes; during a later run it still holds the previous report.
const std::string& AppRoot::get_LastWeaponAnimationReport() { return LastWeaponAnimationReport(); }

engine::IEnumerator AppRoot::RunWeaponAnimationReport() {
    std::string report = kWeaponAnimationReportHeader;
    report += "\nweapon";
    for (const char* state : kReportedAnimationStates) report += std::string("\t") + state;
    // The ids are copied up front because the loop below yields between weapons and so keeps no
    // record pointers across frames.
    std::vector<std::string> weaponIds;
    if (GameDatabase::get_Exists())
        for (const WeaponRecord* record : GameDatabase::get_Instance().GetAllWeapons())
            if (record != nullptr && record->get_Definition() != nullptr) weaponIds.push_back(record->get_Id());
    for (const std::string& weaponId : weaponIds) {
        // The build may outlive this routine (the root going away): its result is shared.
        struct Build {
            engine::Ref<RangedWeapon> weapon;
            // Kept apart from the weapon, since a build may finish with a null one.
            bool done = false;
        };
        auto build = std::make_shared<Build>();
        // Named before the yield: this compiler mishandles a callback temporary inside a co_yield operand.
        WeaponBuilder::WeaponDone done = [build](RangedWeapon* weapon) {
            build->weapon = weapon;
            build->done = true;
        };
        // The wait on the flag follows because the row needs the callback's result, not just the
        // end of the routine.
        co_yield StartCoroutine(get_WeaponBuilder()->LoadWeapon(weaponId, {}, std::move(done)));
        while (!build->done) co_yield nullptr;
        RangedWeapon* built = build->weapon.get();
        report += "\n" + weaponId;
        const WeaponController* controller = built != nullptr ? built->get_Controller() : nullptr;
        const AnimationStateHelper* animation = controller != nullptr ? controller->get_AnimationComponent() : nullptr;
        if (animation == nullptr) {
            // Also the row of a weapon that was built but lacks a controller or animation
            // component; it has one cell instead of one per state.
            report += "\tnot built";
        } else {
            for (const char* state : kReportedAnimationStates) report += "\t" + Seconds(animation->GetStateLength(state));
        }
        // Destroyed before the next build starts, so the report's weapons do not pile up.
        if (built != nullptr) engine::Object::Destroy(built->get_gameObject());
    }
    // Stored only once complete, so the getter never returns a partial report.
    LastWeaponAnimationReport() = Logged(report);
}

bool AppRoot::IsFeaturedItemOnSale() {
    // Without trusted time the answer is false, even if the item has a sale.
    if (!DeviceInfo::get_Exists() || !DeviceInfo::get_HasTrustedTime() || !GameDatabase::get_Exists()) return false;
    StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(StoreItemDefinition::SpecialOfferItemId);
    return item != nullptr && !item->IsOwned() && item->get_HasActiveSale() && item->GetActiveSale() != nullptr;
}

}  // namespace game
