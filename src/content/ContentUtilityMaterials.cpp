#include <memory>
#include <vector>

#include "content/ContentUtility.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "services/ObjectRegistry.h"

namespace game {

namespace {

std::vector<std::unique_ptr<engine::Material>>& Copies() {
    static std::vector<std::unique_ptr<engine::Material>> copies;
    return copies;
}

engine::Material* MakeCopy(const engine::Material& source, const std::string& name) {
    Copies().push_back(engine::Material::Copy(source, name));
    return Copies().back().get();
}

}  // namespace

engine::Material* ContentUtility::RebindMaterial(engine::Material* material) {
    if (material == nullptr || !material->IsAlive() || material->get_shader() == nullptr) return material;
    const std::string name = material->get_name();
    if (auto* registered = ObjectRegistry::Find<engine::Material>(name)) return registered;

    engine::Material* result = material;
    bool copied = false;
    engine::Shader* shader = material->get_shader();
    if (!shader->get_isSupported() || engine::Application::get_isEditor()) {
        engine::Shader* found = engine::Shader::Find(shader->get_name());
        if (found != nullptr && found->GetInstanceID() != shader->GetInstanceID()) {
            result = MakeCopy(*material, name);
            result->set_shader(found);
            copied = true;
        }
    }

    if (result->HasProperty("_MainTex")) {
        if (auto* texture = dynamic_cast<engine::Texture2D*>(result->get_mainTexture())) {
            auto* shared = ObjectRegistry::Find<engine::Texture2D>(texture);
            if (shared == nullptr) {
                ObjectRegistry::Register<engine::Texture2D>(texture);
            } else if (shared != texture) {
                if (!copied) result = MakeCopy(*result, name);
                result->set_mainTexture(shared);
            }
        }
    }

    ObjectRegistry::Register<engine::Material>(result);
    return result;
}

std::map<std::string, engine::Material*> ContentUtility::PrepareRenderers(engine::GameObject* gameObject) {
    std::map<std::string, engine::Material*> result;
    if (gameObject == nullptr || !gameObject->IsAlive()) return result;
    for (engine::Renderer* renderer : gameObject->GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->set_castShadows(false);
        renderer->set_receiveShadows(false);
        if (engine::Material* shared = renderer->get_sharedMaterial()) {
            engine::Material* rebound = RebindMaterial(shared);
            renderer->set_sharedMaterial(rebound);
            result[rebound->get_name()] = rebound;
        }
    }
    return result;
}

int ContentUtility::get_MaterialCopyCount() {
    int count = 0;
    for (const auto& copy : Copies())
        if (copy->IsAlive()) ++count;
    return count;
}

void ContentUtility::DestroyMaterialCopies() {
    // The registry holds its entries weakly: destroyed copies drop out of it.
    Copies().clear();
}

}  // namespace game
