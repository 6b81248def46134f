#include "engine/AudioListener.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool AudioListener::registered = [] {
    TypeRegistry::Register<AudioListener, Behaviour>("engine.AudioListener");
    return true;
}();

}  // namespace engine
