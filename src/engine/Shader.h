#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Vector4.h"

namespace engine {

class Texture;

// A named program that materials draw with. Nothing is compiled for a device:
// a shader is its name, its render queue and the properties it declares (with
// their defaults), read from source text of the engine's shader language:
//
//   Shader "UI/Tinted" {
//     Properties { _MainTex ("Base", 2D) = "white" {}  _Color ("Tint", Color) = (1,1,1,1) }
//     SubShader { Tags { "Queue"="Transparent+10" } ... }
//   }
//
// Queue tags: Background 1000, Geometry 2000 (the default), AlphaTest 2450,
// Transparent 3000, Overlay 4000, each optionally +N or -N.
//
// Shaders that Find can name are the engine's built-in ones ("Diffuse",
// "Unlit/Texture", "Unlit/Transparent", "Transparent/Diffuse", "Particles/Alpha
// Blended"), those registered with Register, and the .shader files shipped
// under <assets>/Resources/Shaders (any depth), read on the first Find that
// misses. Findable shaders live for the process. Registered "engine.Shader".
class Shader : public Object {
public:
    enum class PropertyType { Color, Vector, Float, Range, Texture };
    struct Property {
        std::string name;
        PropertyType type = PropertyType::Float;
        Vector4 defaultValue;        // colours and vectors; floats in x
        std::string defaultTexture;  // "white", "black", "bump", ... for textures
    };

    // lookup
    // The findable shader of that name, or nullptr (as the engine, without a log).
    [[nodiscard]] static Shader* Find(std::string_view name);
    // Parses the source and makes it findable under its name; a name already
    // findable keeps the first shader and returns it. FormatException for source
    // without a Shader "name" header.
    static Shader* Register(std::string_view source);
    // A shader that Find does not know (what a material made from source text uses).
    [[nodiscard]] static std::unique_ptr<Shader> Compile(std::string_view source);

    // queries
    [[nodiscard]] int get_renderQueue() const { return renderQueue; }
    [[nodiscard]] bool get_isSupported() const { return true; }
    [[nodiscard]] bool HasProperty(std::string_view propertyName) const { return FindProperty(propertyName) != nullptr; }
    [[nodiscard]] const Property* FindProperty(std::string_view propertyName) const;
    [[nodiscard]] const std::vector<Property>& GetProperties() const { return properties; }
    // The value of a subshader tag ("RenderType"="Opaque"); empty when no
    // Tags block names it (the first one naming it wins).
    [[nodiscard]] std::string GetTag(std::string_view tagName) const;

    // The highest level of detail this shader draws at; 0 (the default): no limit of its own.
    [[nodiscard]] int get_maximumLOD() const { return maximumLOD; }
    void set_maximumLOD(int value) { maximumLOD = value; }

    // global values: what drawing would use for a property that a material
    // leaves to the shader; materials themselves never read them
    static void SetGlobalColor(std::string_view propertyName, const Color& value);
    static void SetGlobalVector(std::string_view propertyName, const Vector4& value);
    static void SetGlobalFloat(std::string_view propertyName, float value);
    static void SetGlobalTexture(std::string_view propertyName, Texture* value);
    // Unset globals read as zero (colours and vectors), 0 and null.
    [[nodiscard]] static Color GetGlobalColor(std::string_view propertyName);
    [[nodiscard]] static Vector4 GetGlobalVector(std::string_view propertyName);
    [[nodiscard]] static float GetGlobalFloat(std::string_view propertyName);
    [[nodiscard]] static Texture* GetGlobalTexture(std::string_view propertyName);
    [[nodiscard]] static bool HasGlobal(std::string_view propertyName);
    // Drops every global value (tests).
    static void ClearGlobals();

    // global keywords: the shader variants every material draws with
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    [[nodiscard]] static bool IsKeywordEnabled(std::string_view keyword);
    // Disables every keyword; a new Engine starts without any.
    static void ResetKeywords();

    // The highest shader level of detail drawn; subshaders above it are
    // skipped. 0 (the default) means no limit. Reset when a new Engine starts.
    [[nodiscard]] static int get_globalMaximumLOD();
    static void set_globalMaximumLOD(int value);

    Shader(std::string name, int renderQueue, std::vector<Property> properties,
           std::vector<std::pair<std::string, std::string>> tags = {});
    ~Shader() override;

private:
    static const bool registered;

    int renderQueue;
    std::vector<Property> properties;
    std::vector<std::pair<std::string, std::string>> tags;
    int maximumLOD = 0;
};

}  // namespace engine
