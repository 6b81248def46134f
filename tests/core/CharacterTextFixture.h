#pragma once

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "common/TinyFont.h"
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
        WriteTinyFont(*assets, "abcdefgh");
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
