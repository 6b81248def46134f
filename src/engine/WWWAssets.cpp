// The assets a finished web request can be turned into.
#include <chrono>
#include <thread>

#include "engine/AudioClip.h"
#include "engine/Texture2D.h"
#include "engine/WWW.h"

namespace engine {

namespace {

// The last path component of the URL without query, fragment or extension.
std::string AssetNameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) path.erase(0, slash + 1);
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && dot > 0) path.erase(dot);
    return path;
}

}  // namespace

std::unique_ptr<Texture2D> WWW::get_texture() {
    if (!get_isDone() || !get_error().empty()) return nullptr;
    auto texture = std::make_unique<Texture2D>(2, 2);
    texture->set_name(AssetNameOf(url));
    if (!texture->LoadImage(get_bytes())) {
        error = "the downloaded bytes are not an image";
        return nullptr;
    }
    return texture;
}

std::shared_ptr<AudioClip> WWW::GetAudioClip(bool threeD, bool stream) {
    (void)threeD;
    (void)stream;
    std::shared_ptr<WWW> self = std::static_pointer_cast<WWW>(weak_from_this().lock());
    if (self == nullptr)
        // Nothing keeps a request held elsewhere alive for the clip, so it is read now.
        while (!get_isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (get_isDone()) {
        if (!get_error().empty()) return AudioClip::FromFailure(AssetNameOf(url), get_error());
        return AudioClip::FromFileBytes(AssetNameOf(url), get_bytes());
    }
    return AudioClip::FromRequest(AssetNameOf(url), std::move(self));
}

}  // namespace engine
