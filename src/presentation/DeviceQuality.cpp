/*
 * Maps the device's generation code to quality answers through small tables and range checks, then
 * applies them to the engine's quality settings. Most getters go through Current, which picks
 * fixed answers for the editor and web player and AnswersFor elsewhere. A debug page, built when
 * first opened, can override the shader LOD, and from then on GetShaderLOD reads the page's option
 * instead of the table. Two function-local statics hold the shared state: one for the page, one
 * for the button that opens it.
 */
#include "presentation/DeviceQuality.h"

#include <any>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "debug/DebugMenu.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Application.h"
#include "engine/QualitySettings.h"
#include "engine/Shader.h"
#include "engine/iPhone.h"

namespace game {

namespace {

constexpr const char* kShaderLODOptionName = "Shader LOD";
constexpr const char* kBackOptionName = "< Back";

// Each column is looked up at code - 1 within its own table; codes outside
// take the column's default.
template <class T, std::size_t N>
T Lookup(const std::array<T, N>& table, int code, T fallback) {
    // Code 13 reads index 12, which in kTier is 3. Code 0 and, in a table of 15, code 16 return
    // the fallback. The tables differ in length, so one code can be inside one table and outside
    // another.
    if (code < 1 || code > static_cast<int>(N)) return fallback;
    return table[static_cast<std::size_t>(code - 1)];
}

constexpr std::array<int, 15> kTextureLimit = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1};
constexpr std::array<int, 14> kVSync = {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 1, 1, 2};
constexpr std::array<int, 15> kTier = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1};
constexpr std::array<int, 17> kMaxTexture = {256, 256, 256, 256, 256, 256, 256, 256, 256,
                                             256, 256, 512, 1024, 256, 256, 1024, 512};

struct DebugState {
    std::unique_ptr<DebugOptionGroup> page;
    std::unique_ptr<DebugOption> shaderLOD;
    std::unique_ptr<DebugOptionBool> back;
};

// The state is created on the first call with all its pointers empty. An empty shaderLOD means
// that no override exists.
DebugState& Debug() {
    static DebugState state;
    return state;
}

int Generation() { return static_cast<int>(engine::iPhone::get_generation()); }

// The editor and the web player do not read the generation.
bool ReadsGeneration() {
    const engine::RuntimePlatform platform = engine::Application::get_platform();
    return !engine::Application::get_isEditor() && platform != engine::RuntimePlatform::WindowsWebPlayer &&
           platform != engine::RuntimePlatform::OSXWebPlayer;
}

// The class's static set-up, run once before its first use: the green button
// on the default debug page that opens the quality page.
struct Statics {
    DebugOptionBoolCallback openerCallback;
    std::unique_ptr<DebugOptionBool> opener;
    bool deviceClassPending = false;
    Statics() {
        // The callback leads back into TheStatics, so it may run only after this constructor has
        // finished.
        openerCallback = [](bool, DebugOptionBool&) { DeviceQuality::OpenDebugPage(); };
        opener = std::make_unique<DebugOptionBool>(DeviceQuality::kOpenerOptionName, false, openerCallback, true,
                                                   std::any(), std::nullopt, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
        deviceClassPending = true;
    }
};

Statics& TheStatics() {
    static Statics statics;
    return statics;
}

// Every entry point runs the static set-up first, so the page's button is on
// the default page from the boot's first call on.
void EnsureStatics() { (void)TheStatics(); }

DeviceQuality::Answers Current() {
    EnsureStatics();
    // These values are positional and must follow the field order of Answers. The resource tier is
    // still looked up from the generation code here; the others are constants.
    if (!ReadsGeneration()) return {600, 0, 1, DeviceQuality::GetResourceTier(), true, true, false, 1024};
    return DeviceQuality::AnswersFor(Generation());
}

}  // namespace

// Code 5 gives LOD 200, texture limit 1, vertical sync 2, tier 1, no shadows or fog, legacy, and
// 256 textures. Code 12 gives LOD 600, limit 0, sync 1, tier 1, shadows and fog, and 512 textures.
DeviceQuality::Answers DeviceQuality::AnswersFor(int code) {
    Answers answers{};
    answers.shaderLOD = code >= 1 && code <= 9 ? 200 : 600;
    answers.masterTextureLimit = Lookup(kTextureLimit, code, 0);
    answers.vSyncCount = Lookup(kVSync, code, 1);
    answers.resourceTier = GetResourceTier(code);
    // Shadows and fog differ only at code 15, which gets shadows but no fog. Codes 1 to 11 and 14
    // get neither, and codes of 0 or less get both.
    answers.projectedShadows = code == 12 || code == 13 || code >= 15 || code <= 0;
    answers.fog = code == 12 || code == 13 || code >= 16 || code <= 0;
    answers.legacyDevice = code >= 1 && code <= 9;
    answers.maxTextureSize = Lookup(kMaxTexture, code, 1024);
    return answers;
}

void DeviceQuality::ApplyQualitySettings() {
    SetPixelLightCount();
    SetAnisotropicFiltering();
    SetMasterTextureLimit();
    SetVSync();
    engine::Shader::set_globalMaximumLOD(GetShaderLOD());
}

void DeviceQuality::SetPixelLightCount() {
    EnsureStatics();
    engine::QualitySettings::set_pixelLightCount(1);
}

void DeviceQuality::SetAnisotropicFiltering() {
    EnsureStatics();
    engine::QualitySettings::set_anisotropicFiltering(engine::AnisotropicFiltering::Disable);
}

void DeviceQuality::SetMasterTextureLimit() {
    // A limit of 1 drops the largest mip level, which halves the texture resolution; 0 keeps full
    // size.
    engine::QualitySettings::set_masterTextureLimit(Current().masterTextureLimit);
}

// A count of 2 waits for every second screen refresh, so a 60 Hz screen shows at most 30 frames a
// second.
void DeviceQuality::SetVSync() { engine::QualitySettings::set_vSyncCount(Current().vSyncCount); }

int DeviceQuality::GetShaderLOD() {
    // Once the debug page exists its option wins over the table, with any fraction cut off.
    // Setting it to 300 leads through ApplyShaderLOD back to here, and 300 becomes the global
    // maximum.
    if (Debug().shaderLOD) return static_cast<int>(Debug().shaderLOD->get_Value());
    return Current().shaderLOD;
}

void DeviceQuality::ApplyShaderLOD() { engine::Shader::set_globalMaximumLOD(GetShaderLOD()); }

int DeviceQuality::GetResourceTier() { return GetResourceTier(Generation()); }

int DeviceQuality::GetDeviceClass() {
    // The static set-up raises this flag, and asking for the class lowers it for good.
    TheStatics().deviceClassPending = false;
    return GetResourceTier();
}

DebugOptionBool& DeviceQuality::get_OpenerOption() { return *TheStatics().opener; }

bool DeviceQuality::get_DeviceClassPending() { return TheStatics().deviceClassPending; }

int DeviceQuality::GetResourceTier(int generationCode) {
    EnsureStatics();
    // Codes outside the table get the highest tier, 3; inside it only code 13 does.
    return Lookup(kTier, generationCode, 3);
}

bool DeviceQuality::AllowsProjectedShadows() { return Current().projectedShadows; }
bool DeviceQuality::AllowsFog() { return Current().fog; }
bool DeviceQuality::IsLegacyDevice() { return Current().legacyDevice; }
int DeviceQuality::GetMaxTextureSize() { return Current().maxTextureSize; }

std::string DeviceQuality::GetQualityLevelName() {
    EnsureStatics();
    const auto& names = engine::QualitySettings::get_names();
    const int level = engine::QualitySettings::GetQualityLevel();
    // A level outside the name list yields an empty string instead of an out-of-range read.
    return level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(level)]
                                                                 : std::string();
}

void DeviceQuality::SetQualityLevelByName(const std::string& name) {
    EnsureStatics();
    const auto& names = engine::QualitySettings::get_names();
    // The first matching name wins, and an unknown name leaves the current level as it is.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] != name) continue;
        engine::QualitySettings::SetQualityLevel(static_cast<int>(i));
        return;
    }
}

void DeviceQuality::OpenDebugPage() {
    // The button goes back to false, so it does not stay switched on after opening the page.
    if (DebugOptionBool* opener = TheStatics().opener.get()) opener->SetValue(false, false);
    BuildDebugPage();
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(Debug().page.get());
}

void DeviceQuality::BuildDebugPage() {
    EnsureStatics();
    DebugState& state = Debug();
    // A second call keeps the existing page, and with it the LOD value set there.
    if (state.page) return;
    state.page = std::make_unique<DebugOptionGroup>();
    // The table's value: the override does not exist yet.
    const float current = static_cast<float>(GetShaderLOD());
    state.shaderLOD = std::make_unique<DebugOption>(
        kShaderLODOptionName, [](float, DebugOption&) { ApplyShaderLOD(); }, current, 0.0f, 999999.0f);
    state.page->Add(*state.shaderLOD);
    state.back = std::make_unique<DebugOptionBool>(kBackOptionName, false,
                                                   [](bool, DebugOptionBool&) { CloseDebugPage(); });
    state.page->Add(*state.back);
}

void DeviceQuality::CloseDebugPage() {
    // This may run before the page was built, when there is no back button to clear.
    if (Debug().back) Debug().back->SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
}

DebugOptionGroup* DeviceQuality::get_DebugPage() { return Debug().page.get(); }
DebugOption* DeviceQuality::get_ShaderLODOption() { return Debug().shaderLOD.get(); }

// Pointers handed out by the two getters above are invalid after this. GetShaderLOD returns to the
// table, but the engine keeps its current LOD limit until it is applied again.
void DeviceQuality::ResetDebugPage() {
    DebugState& state = Debug();
    state.back.reset();
    state.shaderLOD.reset();
    state.page.reset();
}

}  // namespace game
