#pragma once

#include <memory>
#include <string>

#include "content/ContentEntry.h"
#include "engine/Coroutine.h"
#include "engine/Texture2D.h"

namespace game {

// An entry of an image file (a catalogue entry, or one made in code for an
// image that is not in the catalogue). Loading starts a fetch of the local URI
// on the common coroutine host and normally answers false: the texture arrives
// some frames later (get_Texture, get_IsLoaded). The loaded callbacks are
// called once the fetch ends, with the texture present or, after a failure,
// absent. Of overlapping loads only the last one's texture is kept.
//
// An entry not held by a shared_ptr must outlive its fetch.
class TextureEntry : public ContentEntry {
public:
    static constexpr const char* kDetailsFormat = "'{0}' {1}x{2} format {3} wrap {4} filter {5} aniso {6}";

    [[nodiscard]] std::string get_TypeLabel() const override { return "Texture"; }
    // True only when the texture is present at once; false when refused or
    // while the fetch runs. Never raises.
    bool BeginLoad(LoadedCallback onLoaded) override;
    // Destroys the texture once the last user let go.
    bool Release(bool unloadAll) override;
    [[nodiscard]] std::string get_Details() const override;

    // The loaded texture; null while none is loaded.
    [[nodiscard]] engine::Texture2D* get_Texture() const;
    void set_Texture(std::shared_ptr<engine::Texture2D> texture) { set_Asset(std::move(texture)); }

private:
    // `owner` is empty for an entry not held by a shared_ptr; `self` is then used as it is.
    static engine::IEnumerator FetchRoutine(std::weak_ptr<ContentEntry> owner, TextureEntry* self, int fetch,
                                            std::string uri);
    // Sets the texture of the last fetch, or reports its failure; then the callbacks.
    void FinishFetch(int fetch, std::shared_ptr<engine::Texture2D> texture, const std::string& error);

    int fetches = 0;
};

}  // namespace game
