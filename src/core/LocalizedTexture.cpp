/*
 * Swaps a widget's texture for the one that fits the content language. Start looks up the widget
 * on the same object and calls Apply, which reads the language afresh on each call, so it can be
 * called again after the language changes.
 */
#include "core/LocalizedTexture.h"

#include <algorithm>

#include "content/ContentUtility.h"
#include "core/AsciiCase.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool LocalizedTexture::registered = [] {
    engine::TypeRegistry::Register<LocalizedTextureEntry>("LocalizedTextureEntry")
        .Field("language", &LocalizedTextureEntry::language)
        .Field("texturePath", &LocalizedTextureEntry::texturePath);
    engine::TypeRegistry::Register<LocalizedTexture, engine::MonoBehaviour>("LocalizedTexture")
        .Field("entries", &LocalizedTexture::entries);
    return true;
}();

void LocalizedTexture::Start() {
    widget = get_gameObject()->GetComponent<VromiWidget>();
    Apply();
}

void LocalizedTexture::Apply() {
    VromiWidget* shown = widget.get();
    if (shown == nullptr) return;
    const std::string language = ContentUtility::GetContentLanguage();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&language](const LocalizedTextureEntry& e) {
        return EqualsIgnoringCase(e.language, language);
    });
    // Just the first match counts: if its path is empty, a later entry for the same language is
    // not tried.
    if (entry == entries.end() || entry->texturePath.empty()) return;
    auto* texture = engine::Resources::Load<engine::Texture2D>(entry->texturePath);
    if (texture == nullptr) return;
    shown->set_Texture(texture);
}

}  // namespace game
