/*
 * Puts a single full-screen texture object in front of the scene and fades it by way of the colour
 * tweens. The static cameraFadeObject links the functions: AddScreenFade sets it and refuses a
 * second fade, while the others look it up and do nothing when it is empty. A fade must therefore
 * be added before it can be changed, faded or removed.
 */
#include <memory>

#include "engine/GUITexture.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "tween/Tweener.h"

namespace game {

namespace {

// Keeps the fade's own texture for as long as the fade object lives.
class TweenScreenFadeTexture final : public engine::MonoBehaviour {
public:
    // The GUITexture receives a bare pointer to this texture, so the owner sits on the same game
    // object and lives as long as the fade does.
    std::unique_ptr<engine::Texture2D> texture;

private:
    // Exists for the sake of its initialiser, which registers the component type during static
    // initialisation.
    static const bool registered;
};

const bool TweenScreenFadeTexture::registered = [] {
    engine::TypeRegistry::Register<TweenScreenFadeTexture, engine::MonoBehaviour>("TweenScreenFadeTexture");
    return true;
}();

// Null has two causes here: there is no fade, or its object carries no GUITexture.
engine::GUITexture* FadeTexture() {
    engine::GameObject* fade = Tweener::cameraFadeObject.get();
    return fade != nullptr ? fade->GetComponent<engine::GUITexture>() : nullptr;
}

}  // namespace

// Fills a texture of the present screen size with one colour and gives ownership to the caller. A
// later change of screen size does not alter it.
std::unique_ptr<engine::Texture2D> Tweener::MakeScreenTexture(const engine::Color& color) {
    const int width = engine::Screen::get_width();
    const int height = engine::Screen::get_height();
    auto texture = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32, false);
    // Both factors are widened before multiplying, so the pixel count is not worked out in int.
    texture->SetPixels(
        std::vector<engine::Color>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color));
    // SetPixels changes the pixels in memory; Apply uploads them for drawing.
    texture->Apply();
    return texture;
}

// Returns null if a fade already exists. The texture stays the caller's and must outlive its use
// by the fade.
engine::GameObject* Tweener::AddScreenFade(engine::Texture2D* texture, int depth) {
    if (cameraFadeObject != nullptr) return nullptr;
    engine::GameObject* fade = engine::GameObject::Create(TweenText::ScreenFadeObjectName);
    cameraFadeObject = fade;
    // A GUITexture is placed in screen fractions, so 0.5 and 0.5 are the centre, and z sets the
    // drawing order.
    fade->get_transform()->set_position({0.5f, 0.5f, static_cast<float>(depth)});
    auto* guiTexture = fade->AddComponent<engine::GUITexture>();
    guiTexture->set_texture(texture);
    // With alpha at 0 the new fade is invisible until something raises it.
    guiTexture->set_color({0.5f, 0.5f, 0.5f, 0.0f});
    return fade;
}

engine::GameObject* Tweener::AddScreenFade(engine::Texture2D* texture) {
    return AddScreenFade(texture, TweenDefaults::screenFadeDepth);
}

engine::GameObject* Tweener::AddScreenFade() {
    // Checked here too, because the call below would return null and its result is dereferenced.
    if (cameraFadeObject != nullptr) return nullptr;
    std::unique_ptr<engine::Texture2D> black = MakeScreenTexture({0.0f, 0.0f, 0.0f, 1.0f});
    engine::GameObject* fade = AddScreenFade(black.get(), TweenDefaults::screenFadeDepth);
    // Moving the unique_ptr hands over ownership but leaves the texture at the same address, so
    // the pointer already given to the GUITexture stays valid.
    fade->AddComponent<TweenScreenFadeTexture>()->texture = std::move(black);
    return fade;
}

void Tweener::SetScreenFadeTexture(engine::Texture2D* texture) {
    if (engine::GUITexture* guiTexture = FadeTexture()) guiTexture->set_texture(texture);
}

void Tweener::SetScreenFadeDepth(int depth) {
    engine::GameObject* fade = cameraFadeObject.get();
    if (fade == nullptr) return;
    engine::Transform* transform = fade->get_transform();
    const engine::Vector3 position = transform->get_position();
    // Only z changes, which keeps the fade centred.
    transform->set_position({position.x, position.y, static_cast<float>(depth)});
}

void Tweener::RemoveScreenFade() {
    if (engine::GameObject* fade = cameraFadeObject.get()) engine::Object::Destroy(fade);
}

void Tweener::ScreenFadeTo(float amount, float time) {
    // Tested first so that no argument table is built when there is nothing to fade.
    if (cameraFadeObject == nullptr) return;
    ScreenFadeTo(MakeArgs({std::string(TweenKey::Amount), amount, std::string(TweenKey::Time), time}));
}

void Tweener::ScreenFadeTo(TweenArgs args) {
    if (engine::GameObject* fade = cameraFadeObject.get()) ColourTo(fade, std::move(args));
}

void Tweener::ScreenFadeFrom(float amount, float time) {
    if (cameraFadeObject == nullptr) return;
    ScreenFadeFrom(MakeArgs({std::string(TweenKey::Amount), amount, std::string(TweenKey::Time), time}));
}

void Tweener::ScreenFadeFrom(TweenArgs args) {
    if (engine::GameObject* fade = cameraFadeObject.get()) ColourFrom(fade, std::move(args));
}

}  // namespace game
