/*
 * Plays a clip on an object made just for it: the object is placed at the point, given an audio
 * source, and set to be destroyed once the clip's length has passed.
 */
#include "presentation/SoundTrigger.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool SoundTrigger::registered = [] {
    engine::TypeRegistry::Register<SoundTrigger, engine::MonoBehaviour>("SoundTrigger")
        .Field("Clip", &SoundTrigger::Clip)
        .Field("Position", &SoundTrigger::Position)
        .Field("Volume", &SoundTrigger::Volume);
    return true;
}();

void SoundTrigger::Play() { (void)PlayClipAt(Clip.get(), Position, Volume); }

engine::AudioSource* SoundTrigger::PlayClipAt(engine::AudioClip* clip, const engine::Vector3& position, float volume) {
    if (clip == nullptr) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    object->get_transform()->set_position(position);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->set_clip(clip);
    source->set_volume(volume);
    source->Play();
    // The delay keeps the object alive while the clip sounds; the returned source goes with it, so
    // a caller must not hold on to it.
    engine::Object::Destroy(object, clip->get_length());
    return source;
}

}  // namespace game
