#include "core/AnimationClipBuilder.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool AnimationClipBuilder::registered = [] {
    engine::TypeRegistry::Register<AnimationClipBuilder, engine::MonoBehaviour>("AnimationClipBuilder");
    return true;
}();

void AnimationClipBuilder::PlaySoundEvent(const std::string& eventName, const std::string& themePath) {
    if (themePath.empty()) return;
    played.push_back({eventName, themePath});
}

}  // namespace game
