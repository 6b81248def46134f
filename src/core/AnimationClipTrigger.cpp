/*
 * Starts a legacy animation clip on the component's own object. The setter stores the name before
 * it checks for play mode, so a name set outside play starts nothing but stays ready for Replay,
 * which goes through the same Play.
 */
#include "core/AnimationClipTrigger.h"

#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool AnimationClipTrigger::registered = [] {
    engine::TypeRegistry::Register<AnimationClipTrigger, engine::MonoBehaviour>("AnimationClipTrigger")
        .Field("ClipName", &AnimationClipTrigger::clipName);
    return true;
}();

void AnimationClipTrigger::set_ClipName(const std::string& name) {
    clipName = name;
    if (engine::Application::get_isPlaying()) Play(name);
}

void AnimationClipTrigger::Play(const std::string& name) {
    if (name.empty() || name == kNoClip) return;
    if (auto* animation = get_gameObject()->GetComponent<engine::Animation>()) (void)animation->Play(name);
}

}  // namespace game
