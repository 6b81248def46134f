/*
 * Looks up shaders by name again for the materials of a set of renderers and assigns what it
 * finds. On Start the component uses its configured renderers or collects them from its object,
 * then passes them as plain pointers to the static routine, which can also be called without a
 * component.
 */
#include "core/ShaderRebinder.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ShaderRebinder::registered = [] {
    engine::TypeRegistry::Register<ShaderRebinder, engine::MonoBehaviour>("ShaderRebinder")
        .Field("renderers", &ShaderRebinder::renderers);
    return true;
}();

bool ShaderRebinder::RebindShaders(const std::vector<engine::Renderer*>& renderers) {
    bool visited = false;
    for (engine::Renderer* renderer : renderers) {
        if (renderer == nullptr) continue;
        const std::vector<engine::Material*> materials = renderer->get_sharedMaterials();
        // One name per slot of this renderer, read in a pass of its own so that assigning to one
        // slot cannot change the name read for a later one.
        std::vector<std::string> names(materials.size());
        for (std::size_t i = 0; i < materials.size(); ++i)
            if (materials[i] != nullptr && materials[i]->get_shader() != nullptr)
                names[i] = materials[i]->get_shader()->get_name();
        for (std::size_t i = 0; i < materials.size(); ++i) {
            // Set before the null check: a slot without a material still counts as visited.
            visited = true;
            engine::Material* material = materials[i];
            if (material == nullptr) continue;
            engine::Shader* found = engine::Shader::Find(names[i]);
            if (found != nullptr) {
                material->set_shader(found);
            } else {
                engine::Debug::LogWarning("Shader rebinding: no shader named '" + names[i] + "' for material '" +
                                          material->get_name() + "'; it keeps its shader.");
            }
        }
    }
    return visited;
}

bool ShaderRebinder::Rebind() {
    std::vector<engine::Renderer*> live;
    // A reference whose renderer is gone yields null here, which RebindShaders skips.
    for (const engine::Ref<engine::Renderer>& renderer : renderers) live.push_back(renderer.get());
    return RebindShaders(live);
}

void ShaderRebinder::Start() {
    if (renderers.empty())
        for (engine::Renderer* renderer : get_gameObject()->GetComponentsInChildren<engine::Renderer>())
            renderers.emplace_back(renderer);
    if (renderers.empty()) {
        // Removes this component only, not its game object.
        Destroy(this);
        return;
    }
    (void)Rebind();
}

}  // namespace game
