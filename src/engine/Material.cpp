/*
 * Stores a material's property values by name, in separate maps per kind, next to a reference to
 * its shader. Setters write to the maps without asking the shader. Getters read the maps first;
 * for vectors, colors and numbers they then fall back to the default the shader declares, and
 * finally to a fixed value.
 */
#include "engine/Material.h"

#include "engine/TypeRegistry.h"

namespace engine {

namespace {

constexpr int kGeometryQueue = 2000;

// Returns a pointer into the map, or null when the key is absent, so callers can tell an unset
// property from one set to zero.
template <class Map>
auto FindValue(const Map& map, std::string_view key) -> const typename Map::mapped_type* {
    const auto it = map.find(key);
    return it != map.end() ? &it->second : nullptr;
}

}  // namespace

const bool Material::registered = [] {
    TypeRegistry::Register<Material, Object>("engine.Material");
    return true;
}();

Material::Material(Shader* shader) : shader(shader) {
    // Without a shader the name is left as the Object base set it.
    if (shader != nullptr) set_name(shader->get_name());
}

// compiledShader keeps the handle that Compile returned, while shader refers to the same object,
// so the other methods need not know where the shader came from.
Material::Material(std::string_view shaderSource) : compiledShader(Shader::Compile(shaderSource)) {
    shader = compiledShader.get();
    set_name(compiledShader->get_name());
}

Material::~Material() = default;

std::unique_ptr<Material> Material::Copy(const Material& source, std::string name) {
    auto copy = std::make_unique<Material>(source.get_shader());
    copy->compiledShader = source.compiledShader;
    // Copies the raw field, not the getter's result, so that -1 stays -1 and the copy goes on
    // following its shader's queue.
    copy->renderQueue = source.renderQueue;
    copy->CopyPropertiesFromMaterial(source);
    // Comes last because the constructor has already named the copy after the shader.
    copy->set_name(std::move(name));
    return copy;
}

bool Material::HasProperty(std::string_view propertyName) const {
    // Asks the shader alone: a value set under an undeclared name can be read back, yet this still
    // returns false.
    return Declared(propertyName) != nullptr;
}

const Shader::Property* Material::Declared(std::string_view propertyName) const {
    const Shader* current = shader.get();
    return current != nullptr ? current->FindProperty(propertyName) : nullptr;
}

int Material::get_renderQueue() const {
    // -1 means no queue of its own: the shader's queue applies, or 2000 when there is no shader.
    if (renderQueue != -1) return renderQueue;
    const Shader* current = shader.get();
    return current != nullptr ? current->get_renderQueue() : kGeometryQueue;
}

void Material::SetColor(std::string_view propertyName, const Color& value) {
    // Colors share the map with vectors, so SetColor and SetVector under one name overwrite each
    // other.
    vectors.insert_or_assign(std::string(propertyName), Vector4(value.r, value.g, value.b, value.a));
}

Color Material::GetColor(std::string_view propertyName) const {
    return Color(GetVector(propertyName));
}

void Material::SetVector(std::string_view propertyName, const Vector4& value) {
    vectors.insert_or_assign(std::string(propertyName), value);
}

Vector4 Material::GetVector(std::string_view propertyName) const {
    if (const Vector4* value = FindValue(vectors, propertyName)) return *value;
    const Shader::Property* property = Declared(propertyName);
    return property != nullptr ? property->defaultValue : Vector4();
}

void Material::SetFloat(std::string_view propertyName, float value) {
    floats.insert_or_assign(std::string(propertyName), value);
}

float Material::GetFloat(std::string_view propertyName) const {
    if (const float* value = FindValue(floats, propertyName)) return *value;
    const Shader::Property* property = Declared(propertyName);
    // Shader defaults are stored as four components; a number uses the first.
    return property != nullptr ? property->defaultValue.x : 0.0f;
}

int Material::GetInt(std::string_view propertyName) const {
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(GetFloat(propertyName));
}

void Material::SetTexture(std::string_view propertyName, Texture* value) {
    textures.insert_or_assign(std::string(propertyName), Ref<Texture>(value));
}

Texture* Material::GetTexture(std::string_view propertyName) const {
    // Shader defaults are not consulted here; a texture never set and one set to null both read as
    // null.
    const Ref<Texture>* value = FindValue(textures, propertyName);
    return value != nullptr ? value->get() : nullptr;
}

void Material::SetTextureOffset(std::string_view propertyName, const Vector2& value) {
    offsets.insert_or_assign(std::string(propertyName), value);
}

Vector2 Material::GetTextureOffset(std::string_view propertyName) const {
    const Vector2* value = FindValue(offsets, propertyName);
    return value != nullptr ? *value : Vector2(0.0f, 0.0f);
}

void Material::SetTextureScale(std::string_view propertyName, const Vector2& value) {
    scales.insert_or_assign(std::string(propertyName), value);
}

Vector2 Material::GetTextureScale(std::string_view propertyName) const {
    const Vector2* value = FindValue(scales, propertyName);
    return value != nullptr ? *value : Vector2(1.0f, 1.0f);
}

// Replaces the maps whole, so properties set just on this material are lost. Shader, render queue
// and name stay as they are.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    vectors = other.vectors;
    floats = other.floats;
    textures = other.textures;
    offsets = other.offsets;
    scales = other.scales;
    matrices = other.matrices;
}

void Material::SetMatrix(std::string_view propertyName, const Matrix4x4& value) {
    matrices.insert_or_assign(std::string(propertyName), value);
}

Matrix4x4 Material::GetMatrix(std::string_view propertyName) const {
    if (const Matrix4x4* value = FindValue(matrices, propertyName)) return *value;
    return Matrix4x4::identity;
}

std::string Material::GetTag(std::string_view tag, bool searchFallbacks, std::string_view defaultValue) const {
    (void)searchFallbacks;
    const Shader* current = shader.get();
    std::string value = current != nullptr ? current->GetTag(tag) : std::string();
    // A missing shader and an empty tag value both lead to defaultValue.
    return value.empty() ? std::string(defaultValue) : value;
}

}  // namespace engine
