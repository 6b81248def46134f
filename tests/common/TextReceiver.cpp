/*
 * Enters the recording behaviour in the engine's type registry during static initialisation, so
 * its three methods can be found by name, and stamps each recorded message with the current
 * thread's id.
 */
#include "common/TextReceiver.h"

#include "engine/TypeRegistry.h"

namespace {

const bool registered = [] {
    engine::TypeRegistry::Register<TextReceiver, engine::MonoBehaviour>("Tests.TextReceiver")
        .Method("OpenURL", &TextReceiver::OpenURL)
        .Method("OnStatus", &TextReceiver::OnStatus)
        .Method("OnMemoryWarning", &TextReceiver::OnMemoryWarning);
    return true;
}();

}  // namespace

TextReceiver::TextReceiver() = default;

void TextReceiver::Record(const char* method, const std::string& text) {
    received.push_back({method, text, std::this_thread::get_id()});
}
