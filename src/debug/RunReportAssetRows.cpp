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

}  // namespace

std::string RunReportAssetRows::Detail(const engine::Object& asset) {
    if (const auto* clip = dynamic_cast<const engine::AudioClip*>(&asset))
        return Seconds(clip->get_length()) + " s, " + std::to_string(clip->get_samples()) + " samples";
    if (const auto* clip = dynamic_cast<const engine::AnimationClip*>(&asset))
        return Seconds(clip->get_length()) + " s, wrap " + engine::NameOf(clip->get_wrapMode());
    if (const auto* mesh = dynamic_cast<const engine::Mesh*>(&asset)) {
        // A mesh uploaded as no longer readable keeps only its vertex count for scripts.
        const bool readable = mesh->get_isReadable();
        const std::string triangles =
            readable ? std::to_string(mesh->get_triangles().size() / 3) + " triangles" : kNotReadable;
        const std::string normals = readable ? (mesh->get_normals().empty() ? "no normals" : "normals") : kNotReadable;
        const std::string tangents =
            readable ? (mesh->get_tangents().empty() ? "no tangents" : "tangents") : kNotReadable;
        return std::to_string(mesh->get_vertexCount()) + " vertices, " + triangles + ", " + normals + ", " + tangents;
    }
    if (const auto* texture = dynamic_cast<const engine::Texture2D*>(&asset)) {
        std::string detail = std::to_string(texture->get_width()) + " x " + std::to_string(texture->get_height()) +
                             ", " + engine::NameOf(texture->get_format());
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
