#include "debug/RunReportAssetRows.h"

#include <charconv>

#include "engine/AnimationClip.h"
#include "engine/AudioClip.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/Shader.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "storage/DateTime.h"

namespace game {

namespace {

// Seconds with three decimals, whatever the locale.
std::string Seconds(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
    return std::string(text, end);
}

const char* WrapName(engine::WrapMode mode) {
    switch (mode) {
        case engine::WrapMode::Default: return "Default";
        case engine::WrapMode::Once: return "Once";
        case engine::WrapMode::Loop: return "Loop";
        case engine::WrapMode::PingPong: return "PingPong";
        case engine::WrapMode::ClampForever: return "ClampForever";
    }
    return "?";
}

std::string FormatName(engine::TextureFormat format) {
    switch (format) {
        case engine::TextureFormat::Alpha8: return "Alpha8";
        case engine::TextureFormat::ARGB4444: return "ARGB4444";
        case engine::TextureFormat::RGB24: return "RGB24";
        case engine::TextureFormat::RGBA32: return "RGBA32";
        case engine::TextureFormat::ARGB32: return "ARGB32";
        case engine::TextureFormat::RGB565: return "RGB565";
        case engine::TextureFormat::BGRA32: return "BGRA32";
        case engine::TextureFormat::PVRTC_RGB2: return "PVRTC_RGB2";
        case engine::TextureFormat::PVRTC_RGBA2: return "PVRTC_RGBA2";
        case engine::TextureFormat::PVRTC_RGB4: return "PVRTC_RGB4";
        case engine::TextureFormat::PVRTC_RGBA4: return "PVRTC_RGBA4";
    }
    return std::to_string(static_cast<int>(format));
}

}  // namespace

std::string RunReportAssetRows::Detail(const engine::Object& asset) {
    if (const auto* clip = dynamic_cast<const engine::AudioClip*>(&asset))
        return Seconds(clip->get_length()) + " s, " + std::to_string(clip->get_samples()) + " samples";
    if (const auto* clip = dynamic_cast<const engine::AnimationClip*>(&asset))
        return Seconds(clip->get_length()) + " s, wrap " + WrapName(clip->get_wrapMode());
    if (const auto* mesh = dynamic_cast<const engine::Mesh*>(&asset)) {
        // Meshes keep their data readable here.
        return std::to_string(mesh->get_vertexCount()) + " vertices, " +
               std::to_string(mesh->get_triangles().size() / 3) + " triangles, " +
               (mesh->get_normals().empty() ? "no normals" : "normals") + ", " +
               (mesh->get_tangents().empty() ? "no tangents" : "tangents");
    }
    if (const auto* texture = dynamic_cast<const engine::Texture2D*>(&asset)) {
        std::string detail = std::to_string(texture->get_width()) + " x " + std::to_string(texture->get_height()) +
                             ", " + FormatName(texture->get_format());
        if (!IsPowerOfTwo(texture->get_width()) || !IsPowerOfTwo(texture->get_height())) detail += kNotPowerOfTwo;
        return detail;
    }
    return {};
}

void RunReportAssetRows::AddAllAssetRows(RunReporter& reporter) {
    const std::string time = DateTime::get_UtcNow().ToLocalTime().ToString();
    AddAssetRows<engine::Texture2D>(reporter, time);
    AddAssetRows<engine::Mesh>(reporter, time);
    AddAssetRows<engine::AnimationClip>(reporter, time);
    AddAssetRows<engine::AudioClip>(reporter, time);
    AddAssetRows<engine::Material>(reporter, time);
    AddAssetRows<engine::Shader>(reporter, time);
    AddAssetRows<engine::TextAsset>(reporter, time);
    AddAssetRows<engine::RuntimeAnimatorController>(reporter, time);
}

}  // namespace game
