#pragma once

namespace engine {

class RenderTexture;

// A behaviour on a camera's object that post-processes the camera's picture:
// after the camera has rendered (and its object has had OnPostRender), each
// enabled one gets the picture so far in `source` and writes its result into
// `destination` (null: the screen), in the object's component order.
class ImageEffect {
public:
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;

protected:
    ImageEffect() = default;
    ImageEffect(const ImageEffect&) = default;
    ImageEffect& operator=(const ImageEffect&) = default;
    ~ImageEffect() = default;
};

}  // namespace engine
