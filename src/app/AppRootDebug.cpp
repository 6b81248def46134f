#include <cmath>
#include <string>

#include "app/AppRoot.h"
#include "app/GameDataTables.h"
#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "core/LevelSwitcher.h"
#include "engine/AnimationClip.h"
#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Mesh.h"
#include "engine/MonoBehaviour.h"
#include "engine/Profiler.h"
#include "engine/Resources.h"
#include "engine/SystemInfo.h"
#include "engine/Texture2D.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"

namespace game {

namespace {

// The object the tool option creates: it only marks that the tool is on.
class DebugToolComponent : public engine::MonoBehaviour {};

engine::Ref<engine::GameObject>& ToolObject() {
    static engine::Ref<engine::GameObject> tool;
    return tool;
}

std::string Logged(std::string report) {
    engine::Debug::Log(report);
    return report;
}

}  // namespace

void AppRoot::DebugSwitchToScene0() { LevelSwitcher::LoadLevel(0); }

void AppRoot::DebugSwitchToScene1() { LevelSwitcher::LoadLevel(1); }

void AppRoot::DebugRequestOpenUrlAlert(bool value) {
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->set_IsOpenUrlAlertPending(value);
}

void AppRoot::DebugUnloadUnusedAssets() { (void)engine::Resources::UnloadUnusedAssets(); }

std::string AppRoot::DebugMemorySummary() {
    return Logged("System memory " + std::to_string(engine::SystemInfo::get_systemMemorySize()) + " MB, used heap " +
                  GameDataTables::FormatMegabytes(engine::Profiler::GetMonoUsedSize()) + " MB");
}

std::string AppRoot::DebugTextureReport() { return Logged(GameDataTables::AssetMemoryReport<engine::Texture2D>()); }

std::string AppRoot::DebugMeshReport() { return Logged(GameDataTables::AssetMemoryReport<engine::Mesh>()); }

std::string AppRoot::DebugAnimationReport() {
    return Logged(GameDataTables::AssetMemoryReport<engine::AnimationClip>());
}

std::string AppRoot::DebugAudioReport() { return Logged(GameDataTables::AssetMemoryReport<engine::AudioClip>()); }

std::string AppRoot::DebugMemoryReport() {
    (void)DebugMemorySummary();
    (void)DebugTextureReport();
    (void)DebugMeshReport();
    (void)DebugAnimationReport();
    return DebugAudioReport();
}

void AppRoot::DebugToggleToolObject(bool value) {
    engine::Ref<engine::GameObject>& tool = ToolObject();
    if (value) {
        if (tool.get() != nullptr) return;
        engine::GameObject* object = engine::GameObject::Create(kToolObjectName);
        object->AddComponent<DebugToolComponent>();
        tool = object;
        return;
    }
    if (engine::GameObject* object = tool.get()) engine::Object::Destroy(object);
    tool = nullptr;
}

engine::GameObject* AppRoot::get_ToolObject() { return ToolObject().get(); }

void AppRoot::DebugGrantStoreItem(float value) {
    const FormatArg args[] = {FormatArg(static_cast<std::int32_t>(std::trunc(value)))};
    const std::string id = CompositeFormat::Format(kDebugStoreItemFormat, args);
    if (!GameDatabase::get_Exists()) return;
    if (StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(id)) item->Grant(kDebugGrantReason);
}

}  // namespace game
