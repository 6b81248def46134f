#pragma once

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "core/TextCharacterMesh.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Texture2D.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiText.h"

// A text "ab cd" (four quads, a space at index 2) drawn with a small font whose
// letters are 4 by 6 and advance 5, on an object with a TextCharacterMesh; the
// effects under test are added before the first frame.
class CharacterTextFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        std::string glyphs;
        int x = 0;
        for (const char letter : std::string("abcdefgh")) {
            glyphs += "char id=" + std::to_string(static_cast<int>(letter)) + " x=" + std::to_string(x) +
                      " y=0 width=4 height=6 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
            x += 4;
        }
        glyphs += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n";
        assets->Write("Resources/Vromi/Fonts/Tiny.txt",
                      "info face=\"Tiny\" size=8 padding=0,0,0,0 spacing=0,0\n"
                      "common lineHeight=8 scaleW=64 scaleH=8 base=6 packed=0\n"
                      "page id=0 file=\"Tiny_0.png\"\nchars count=9\n" + glyphs + "kernings count=0\n");
        const auto png = engine::Texture2D(8, 8, engine::TextureFormat::Alpha8, false).EncodeToPNG();
        assets->Write("Resources/Vromi/Fonts/Tiny_0.png", std::string(png.begin(), png.end()));
        font = std::make_shared<game::VromiFont>("Tiny", false, false);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        assets.reset();
    }

    // The text object, not yet stepped; `add` puts the effects on it.
    template <class Add>
    game::TextCharacterMesh* MakeText(const std::string& value, Add&& add) {
        object = engine::GameObject::Create("Label");
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        text = object->AddComponent<game::VromiText>();
        text->shrinkToFit = false;
        text->wrap = false;
        text->set_Size(engine::Vector2(400, 50));
        text->set_Font(font);
        text->set_Text(value);
        auto* characters = object->AddComponent<game::TextCharacterMesh>();
        add(*object);
        return characters;
    }
    game::TextCharacterMesh* MakeText(const std::string& value) {
        return MakeText(value, [](engine::GameObject&) {});
    }
    [[nodiscard]] const engine::Mesh& Shown() const {
        return *object->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    }

    std::unique_ptr<TempAssets> assets;
    std::shared_ptr<game::VromiFont> font;
    engine::GameObject* object = nullptr;
    game::VromiText* text = nullptr;
};
