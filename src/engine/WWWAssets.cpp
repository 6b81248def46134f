// The assets a finished web request can be turned into.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleFormat.h"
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

// A file holding the bytes, in the temporary cache folder, named by their
// checksum and size so that the same bytes share one file.
std::string CopyOfBytes(const std::vector<std::uint8_t>& bytes) {
    namespace fs = std::filesystem;
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    char name[40];
    std::snprintf(name, sizeof name, "%08x-%zu.bundle", AssetBundleFormat::Crc32(view), bytes.size());
    const fs::path folder = fs::path(Application::get_temporaryCachePath()) / "DownloadedBundles";
    const fs::path path = folder / name;
    std::error_code error;
    if (fs::is_regular_file(path, error) && fs::file_size(path, error) == bytes.size()) return path.string();
    fs::create_directories(folder, error);
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(view.data(), static_cast<std::streamsize>(view.size()));
        if (!file) return {};
    }
    fs::rename(temporary, path, error);
    return error ? std::string() : path.string();
}

}  // namespace

AssetBundle* WWW::get_assetBundle() {
    if (const auto anchor = assetBundleAnchor.lock(); assetBundle != nullptr && anchor != nullptr &&
                                                      anchor->object == assetBundle)
        return assetBundle;
    assetBundle = nullptr;
    if (!get_isDone() || !get_error().empty()) return nullptr;
    std::string path = CachedFilePath();
    std::error_code missing;
    if (path.empty() || !std::filesystem::is_regular_file(path, missing)) path = CopyOfBytes(get_bytes());
    AssetBundle* bundle = path.empty() ? nullptr : AssetBundle::CreateFromFile(path);
    if (bundle == nullptr) {
        error = "the downloaded bytes are not an asset bundle";
        return nullptr;
    }
    assetBundle = bundle;
    assetBundleAnchor = bundle->GetAnchor();
    return bundle;
}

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
