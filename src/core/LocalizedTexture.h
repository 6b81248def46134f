#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiWidget;

// One language's artwork: a content language code and the Resources path of a Texture2D.
struct LocalizedTextureEntry {
    std::string language;
    std::string texturePath;
};

// Gives the widget on its object, when it starts, the texture listed for the
// current content language (the first entry whose language matches, ignoring
// case). No entry, an empty path or a path that loads no texture leave the
// widget's own texture; there is no fallback to another language.
class LocalizedTexture : public engine::MonoBehaviour {
public:
    // messages
    void Start() override;

    // Applies the texture of the current content language.
    void Apply();

    std::vector<LocalizedTextureEntry> entries;

private:
    static const bool registered;

    engine::Ref<VromiWidget> widget;
};

}  // namespace game
