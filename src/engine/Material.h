#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Shader.h"
#include "engine/Texture.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"

namespace engine {

// A shader with values for its properties: what a renderer draws with. A value
// that the material does not set reads as the shader property's default; a
// property the shader does not declare can still be set and read (HasProperty
// stays false), as the engine keeps it for a later shader.
//
// Materials are assets: whoever creates one owns it; Refs read null once it is
// destroyed. Registered "engine.Material".
class Material : public Object {
public:
    // A material with the shader (may be null: such a material draws nothing).
    explicit Material(Shader* shader);
    // A material with a shader compiled from the source (not findable by name);
    // the material and its copies keep it alive. FormatException for bad source.
    explicit Material(std::string_view shaderSource);
    ~Material() override;

    // A new material with the shader, the render queue and every value of
    // `source`, named as given.
    [[nodiscard]] static std::unique_ptr<Material> Copy(const Material& source, std::string name);

    // shader; a new shader keeps the values set so far
    [[nodiscard]] Shader* get_shader() const { return shader.get(); }
    void set_shader(Shader* value) { shader = value; }
    [[nodiscard]] bool HasProperty(std::string_view propertyName) const;

    // the common properties: _MainTex (with its offset and scale) and _Color
    [[nodiscard]] Texture* get_mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(Texture* value) { SetTexture("_MainTex", value); }
    [[nodiscard]] Vector2 get_mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void set_mainTextureOffset(const Vector2& value) { SetTextureOffset("_MainTex", value); }
    [[nodiscard]] Vector2 get_mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void set_mainTextureScale(const Vector2& value) { SetTextureScale("_MainTex", value); }
    [[nodiscard]] Color get_color() const { return GetColor("_Color"); }
    void set_color(const Color& value) { SetColor("_Color", value); }

    // draw order: the value set, else the shader's queue (2000 without a shader)
    [[nodiscard]] int get_renderQueue() const;
    // -1 returns to the shader's queue.
    void set_renderQueue(int value) { renderQueue = value; }

    // property values by name
    void SetColor(std::string_view propertyName, const Color& value);
    [[nodiscard]] Color GetColor(std::string_view propertyName) const;
    void SetVector(std::string_view propertyName, const Vector4& value);
    [[nodiscard]] Vector4 GetVector(std::string_view propertyName) const;
    void SetFloat(std::string_view propertyName, float value);
    [[nodiscard]] float GetFloat(std::string_view propertyName) const;
    void SetInt(std::string_view propertyName, int value) { SetFloat(propertyName, static_cast<float>(value)); }
    [[nodiscard]] int GetInt(std::string_view propertyName) const;
    void SetTexture(std::string_view propertyName, Texture* value);
    // Null when unset or destroyed.
    [[nodiscard]] Texture* GetTexture(std::string_view propertyName) const;
    void SetTextureOffset(std::string_view propertyName, const Vector2& value);
    [[nodiscard]] Vector2 GetTextureOffset(std::string_view propertyName) const;
    void SetTextureScale(std::string_view propertyName, const Vector2& value);
    // (1, 1) until set.
    [[nodiscard]] Vector2 GetTextureScale(std::string_view propertyName) const;
    // Identity until set.
    void SetMatrix(std::string_view propertyName, const Matrix4x4& value);
    [[nodiscard]] Matrix4x4 GetMatrix(std::string_view propertyName) const;
    // The shader's tag of that name, else `defaultValue` (no fallback shaders
    // exist here, so searchFallbacks changes nothing).
    [[nodiscard]] std::string GetTag(std::string_view tag, bool searchFallbacks,
                                     std::string_view defaultValue = {}) const;
    // Takes every value of the other material (its shader stays this one's).
    void CopyPropertiesFromMaterial(const Material& other);

private:
    static const bool registered;

    [[nodiscard]] const Shader::Property* Declared(std::string_view propertyName) const;

    Ref<Shader> shader;
    std::shared_ptr<Shader> compiledShader;  // the shader made from source text, shared with copies
    int renderQueue = -1;
    std::map<std::string, Vector4, std::less<>> vectors;  // colours and vectors
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Ref<Texture>, std::less<>> textures;
    std::map<std::string, Vector2, std::less<>> offsets;
    std::map<std::string, Vector2, std::less<>> scales;
    std::map<std::string, Matrix4x4, std::less<>> matrices;
};

}  // namespace engine
