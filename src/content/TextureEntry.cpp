/*
 * Loads an image through a coroutine on the persistent host and keeps the resulting texture as the
 * entry's asset. BeginLoad numbers the fetch and starts FetchRoutine, which waits for the request
 * and hands the number, texture and error to FinishFetch. FinishFetch compares that number with
 * the latest one and then stores or destroys the texture. BeginLoad, Release and get_Details look
 * at the asset through get_Texture, so they agree on what counts as loaded.
 */
#include "content/TextureEntry.h"

#include <exception>

#include "core/CompositeFormat.h"
#include "engine/Debug.h"
#include "engine/WWW.h"
#include "services/PersistentCoroutineHost.h"

namespace game {

namespace {

const char* FilterName(engine::FilterMode mode) {
    switch (mode) {
        case engine::FilterMode::Point: return "Point";
        case engine::FilterMode::Bilinear: return "Bilinear";
        case engine::FilterMode::Trilinear: return "Trilinear";
    }
    return "?";
}

const char* WrapName(engine::TextureWrapMode mode) {
    return mode == engine::TextureWrapMode::Clamp ? "Clamp" : "Repeat";
}

}  // namespace

bool TextureEntry::BeginLoad(LoadedCallback onLoaded) {
    try {
        if (!ContentEntry::BeginLoad(std::move(onLoaded))) return false;
        // Cleared first, so that the get_Texture test further down cannot mistake an earlier
        // texture for the result of this load.
        set_Asset({});
        PersistentCoroutineHost* host = PersistentCoroutineHost::get_Instance();
        if (host == nullptr) {
            // Without a host no fetch will end and raise the callbacks, so they are dropped here
            // instead of staying for a later load.
            loadedCallbacks.clear();
            return false;
        }
        // The number tells overlapping fetches apart. If fetch 1 ends after a second load made
        // `fetches` 2, FinishFetch destroys its texture and raises nothing; fetch 2 raises the
        // callbacks when it ends.
        const int fetch = ++fetches;
        host->StartCoroutine(FetchRoutine(weak_from_this(), this, fetch, get_LocalUri()));
        if (get_Texture() == nullptr) return false;
        RaiseLoaded();
        return true;
    } catch (const std::exception& exception) {
        engine::Debug::LogError("Texture '" + get_Name() + "' cannot be loaded: " + exception.what());
        set_Asset({});
        return false;
    }
}

engine::IEnumerator TextureEntry::FetchRoutine(std::weak_ptr<ContentEntry> owner, TextureEntry* self, int fetch,
                                               std::string uri) {
    // Must be read before the first yield. An empty weak_ptr also counts as expired, so after the
    // wait an entry that never had a shared owner could not be told from one destroyed meanwhile.
    const bool owned = !owner.expired();
    auto request = std::make_shared<engine::WWW>(std::move(uri));
    // The texture comes in a later frame, never inside the call that asked for it,
    // however fast the file is read: its callers see one order of events.
    do {
        co_yield nullptr;
    } while (!request->get_isDone());
    // Keeps a shared entry alive until FinishFetch returns, even if a loaded callback lets go of
    // the last other reference.
    const std::shared_ptr<ContentEntry> keep = owner.lock();
    if (owned && keep == nullptr) co_return;  // the entry is gone; the texture is not wanted
    std::shared_ptr<engine::Texture2D> texture = request->get_texture();
    self->FinishFetch(fetch, std::move(texture), request->get_error());
}

void TextureEntry::FinishFetch(int fetch, std::shared_ptr<engine::Texture2D> texture, const std::string& error) {
    if (fetch != fetches) {
        // A later load replaced this fetch.
        if (texture != nullptr) engine::Object::DestroyImmediate(texture.get());
        return;
    }
    if (texture == nullptr) {
        engine::Debug::LogError("Texture '" + get_Name() + "' cannot be loaded: " + error);
        set_Asset({});
    } else {
        set_Texture(std::move(texture));
    }
    RaiseLoaded();
}

bool TextureEntry::Release(bool unloadAll) {
    try {
        if (!ContentEntry::Release(unloadAll)) return false;
        // Has to come before the asset is cleared, since get_Texture finds the texture through the
        // asset.
        if (engine::Texture2D* texture = get_Texture()) engine::Object::DestroyImmediate(texture);
        set_Asset({});
        return true;
    } catch (const std::exception& exception) {
        engine::Debug::LogError("Texture '" + get_Name() + "' cannot be released: " + exception.what());
        set_Asset({});
        return false;
    }
}

engine::Texture2D* TextureEntry::get_Texture() const {
    // The pointer form of any_cast gives null for an empty asset or one of another type instead of
    // throwing. IsAlive then filters out a texture that was destroyed while the entry still held
    // its pointer.
    const auto* held = std::any_cast<std::shared_ptr<engine::Texture2D>>(&get_Asset());
    return held != nullptr && *held != nullptr && (*held)->IsAlive() ? held->get() : nullptr;
}

std::string TextureEntry::get_Details() const {
    const engine::Texture2D* texture = get_Texture();
    if (texture == nullptr) return {};
    // The order must match the placeholders of kDetailsFormat: the wrap name is {4} and the filter
    // name {5}.
    const FormatArg args[] = {texture->get_name(),
                              texture->get_width(),
                              texture->get_height(),
                              static_cast<int>(texture->get_format()),
                              WrapName(texture->get_wrapMode()),
                              FilterName(texture->get_filterMode()),
                              texture->get_anisoLevel()};
    return CompositeFormat::Format(kDetailsFormat, args);
}

}  // namespace game
