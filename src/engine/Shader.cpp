/*
 * Reads the name, properties, queue and tags out of shader source text and keeps the resulting
 * shaders in a library searched by name. Parse() drives a SourceReader through the head and the
 * Properties block, while FindQueue() and FindTags() scan the same text separately; the rest of
 * the source is not checked. Find() looks through built-in and registered shaders first and then
 * those shipped in the assets folder, with both lists guarded by the library's lock. Beside the
 * library stand process-wide global values, matrices, keywords and a LOD limit, which play no part
 * in parsing.
 */
#include "engine/Shader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/Application.h"
#include "engine/AssetFile.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Ref.h"
#include "engine/ShaderGlobalMatrices.h"
#include "engine/Texture.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kGeometryQueue = 2000;

// A small reader over shader source: enough of the language to take the name,
// the Properties block and the Queue tag, skipping everything else.
class SourceReader {
public:
    explicit SourceReader(std::string_view text) : text(text) {}

    // The token methods start here, so whitespace and both comment styles may stand between
    // tokens. A block comment that is never closed runs to the end of the text.
    void SkipSpace() {
        while (pos < text.size()) {
            if (std::isspace(static_cast<unsigned char>(text[pos])) != 0) {
                ++pos;
            } else if (text.compare(pos, 2, "//") == 0) {
                while (pos < text.size() && text[pos] != '\n') ++pos;
            } else if (text.compare(pos, 2, "/*") == 0) {
                const auto end = text.find("*/", pos + 2);
                pos = end == std::string_view::npos ? text.size() : end + 2;
            } else {
                return;
            }
        }
    }
    [[nodiscard]] bool AtEnd() {
        SkipSpace();
        return pos >= text.size();
    }
    [[nodiscard]] char Peek() {
        SkipSpace();
        return pos < text.size() ? text[pos] : '\0';
    }
    bool Accept(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    void Expect(char c, std::string_view what) {
        if (!Accept(c)) Fail(std::string("expected '") + c + "' " + std::string(what));
    }
    // Takes letters, digits and underscores, so a type such as 2D is a word too. Gives an empty
    // string and takes nothing when something else comes next.
    std::string Word() {
        SkipSpace();
        const std::size_t start = pos;
        while (pos < text.size() && (std::isalnum(static_cast<unsigned char>(text[pos])) != 0 || text[pos] == '_'))
            ++pos;
        return std::string(text.substr(start, pos - start));
    }
    std::string Quoted() {
        Expect('"', "before a quoted text");
        // The text ends at the very next quote: there are no escapes, and comment marks inside the
        // quotes are kept as text.
        const auto end = text.find('"', pos);
        if (end == std::string_view::npos) Fail("unterminated quoted text");
        std::string value(text.substr(pos, end - pos));
        pos = end + 1;
        return value;
    }
    float Number() {
        SkipSpace();
        std::size_t used = 0;
        // std::stof needs a terminated string, which a view is not, so a short piece is copied.
        // `used` tells how much of it was the number: from "0.5,1)" it reads 0.5 and moves 3
        // characters.
        const std::string rest(text.substr(pos, 32));
        float value = 0.0f;
        try {
            value = std::stof(rest, &used);
        } catch (const std::exception&) {
            Fail("expected a number");
        }
        pos += used;
        return value;
    }
    // Skips a balanced { ... } block (the opening brace not yet read).
    void SkipBlock() {
        Expect('{', "to open a block");
        int depth = 1;
        while (pos < text.size() && depth > 0) {
            const char c = text[pos++];
            // Quoted text is stepped over whole, so a brace in it does not count: { "}" } ends at
            // the last brace. Without a closing brace the block runs to the end of the source and
            // no error is raised.
            if (c == '"') {
                const auto end = text.find('"', pos);
                pos = end == std::string_view::npos ? text.size() : end + 1;
            } else if (c == '{') {
                ++depth;
            } else if (c == '}') {
                --depth;
            }
        }
    }
    [[noreturn]] void Fail(const std::string& message) const {
        throw FormatException("Shader source: " + message + " at offset " + std::to_string(pos));
    }

    std::string_view text;
    // Open to the callers, which set it to start reading behind a keyword they found by search.
    std::size_t pos = 0;
};

// Reads the rest of a declaration whose name is already taken, such as _Color ("Main Color",
// Color) = (1,1,1,1). The display name and the limits of a Range must be there but are not kept,
// and Int becomes Float.
Shader::Property ReadProperty(SourceReader& reader, std::string name) {
    Shader::Property property;
    property.name = std::move(name);
    reader.Expect('(', "after the property name");
    (void)reader.Quoted();
    reader.Expect(',', "after the display name");
    const std::string type = reader.Word();
    if (type == "Range") {
        property.type = Shader::PropertyType::Range;
        reader.Expect('(', "after Range");
        (void)reader.Number();
        reader.Expect(',', "in Range");
        (void)reader.Number();
        reader.Expect(')', "after Range");
    } else if (type == "Float" || type == "Int") {
        property.type = Shader::PropertyType::Float;
    } else if (type == "Color") {
        property.type = Shader::PropertyType::Color;
    } else if (type == "Vector") {
        property.type = Shader::PropertyType::Vector;
    } else if (type == "2D" || type == "Rect" || type == "Cube" || type == "3D") {
        property.type = Shader::PropertyType::Texture;
    } else {
        reader.Fail("unknown property type '" + type + "'");
    }
    reader.Expect(')', "after the property type");
    reader.Expect('=', "before the default value");
    switch (property.type) {
        case Shader::PropertyType::Float:
        case Shader::PropertyType::Range:
            property.defaultValue.x = reader.Number();
            break;
        case Shader::PropertyType::Color:
        case Shader::PropertyType::Vector: {
            reader.Expect('(', "to open the default");
            // Components left out stay 0: (1, 0.5) gives 1, 0.5, 0, 0.
            float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (int i = 0; i < 4; ++i) {
                values[i] = reader.Number();
                if (!reader.Accept(',')) break;
            }
            reader.Expect(')', "to close the default");
            property.defaultValue = Vector4(values[0], values[1], values[2], values[3]);
            break;
        }
        case Shader::PropertyType::Texture:
            property.defaultTexture = reader.Quoted();
            if (reader.Peek() == '{') reader.SkipBlock();
            break;
    }
    return property;
}

// Turns a queue tag into its number: "Transparent" gives 3000, "Geometry+10" 2010 and
// "Transparent-1" 2999. An offset that is not a number is ignored, and an unknown name gives the
// geometry queue.
int QueueFromTag(const std::string& tag) {
    static const std::pair<std::string_view, int> names[] = {
        {"Background", 1000}, {"Geometry", 2000}, {"AlphaTest", 2450}, {"Transparent", 3000}, {"Overlay", 4000}};
    for (const auto& [name, queue] : names) {
        if (tag.compare(0, name.size(), name) != 0) continue;
        const std::string offset = tag.substr(name.size());
        if (offset.empty()) return queue;
        try {
            return queue + std::stoi(offset);
        } catch (const std::exception&) {
            return queue;
        }
    }
    return kGeometryQueue;
}

// The first "Queue"="..." tag anywhere in the source.
int FindQueue(std::string_view source) {
    const auto at = source.find("\"Queue\"");
    if (at == std::string_view::npos) return kGeometryQueue;
    SourceReader reader(source);
    // Behind the 7 characters of "Queue" with its quotes. A tag without '=' or with a broken value
    // falls back to the geometry queue instead of failing the shader.
    reader.pos = at + 7;
    if (!reader.Accept('=')) return kGeometryQueue;
    try {
        return QueueFromTag(reader.Quoted());
    } catch (const FormatException&) {
        return kGeometryQueue;
    }
}

// Every "key"="value" pair inside the Tags blocks, in order.
std::vector<std::pair<std::string, std::string>> FindTags(std::string_view source) {
    std::vector<std::pair<std::string, std::string>> tags;
    // Goes on behind each hit, so a Tags word with no brace after it is passed over and later
    // blocks are still found.
    for (auto at = source.find("Tags"); at != std::string_view::npos; at = source.find("Tags", at + 4)) {
        SourceReader reader(source);
        reader.pos = at + 4;
        if (!reader.Accept('{')) continue;
        try {
            while (reader.Peek() == '"') {
                std::string key = reader.Quoted();
                if (!reader.Accept('=')) break;
                std::string value = reader.Quoted();
                tags.emplace_back(std::move(key), std::move(value));
            }
        } catch (const FormatException&) {
            // a malformed block ends the tags it gives
        }
    }
    return tags;
}

// Throws FormatException when the head or the Properties block is malformed. A source without
// Properties is accepted and gives a shader with no properties.
std::unique_ptr<Shader> Parse(std::string_view source) {
    SourceReader reader(source);
    if (reader.Word() != "Shader") reader.Fail("expected 'Shader \"name\"'");
    std::string name = reader.Quoted();
    if (name.empty()) reader.Fail("the shader has no name");
    std::vector<Shader::Property> properties;
    reader.Expect('{', "to open the shader");
    if (const auto at = source.find("Properties", reader.pos); at != std::string_view::npos) {
        reader.pos = at + 10;
        reader.Expect('{', "to open Properties");
        while (!reader.Accept('}')) {
            // Has to come before Word(), which would give an empty name at the end and so a less
            // fitting message.
            if (reader.AtEnd()) reader.Fail("unterminated Properties block");
            // attributes such as [NoScaleOffset] or [HDR]
            if (reader.Accept('[')) {
                const auto end = source.find(']', reader.pos);
                reader.pos = end == std::string_view::npos ? source.size() : end + 1;
                continue;
            }
            std::string propertyName = reader.Word();
            if (propertyName.empty()) reader.Fail("expected a property name");
            properties.push_back(ReadProperty(reader, std::move(propertyName)));
        }
    }
    return std::make_unique<Shader>(std::move(name), FindQueue(source), std::move(properties), FindTags(source));
}

// Values are kept apart by kind, so one name can hold a vector, a float and a texture at once;
// colours live among the vectors.
struct Globals {
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Ref<Texture>, std::less<>> textures;
};

Globals& TheGlobals() {
    static Globals globals;
    return globals;
}

// Owns the shaders; Find() and Register() hand out plain pointers. As the lists store unique_ptrs,
// those pointers stay valid when a list grows.
struct Library {
    std::mutex lock;
    std::vector<std::unique_ptr<Shader>> registered;
    std::vector<std::unique_ptr<Shader>> shipped;
    std::string shippedFrom;  // the assets folder the shipped list was read from; empty: not read
};

Library& TheLibrary() {
    static Library library;
    return library;
}

Shader* FindIn(const std::vector<std::unique_ptr<Shader>>& shaders, std::string_view name) {
    for (const auto& shader : shaders)
        if (shader->get_name() == name) return shader.get();
    return nullptr;
}

// Reads the .shader files of the current assets folder, once for as long as that folder stays the
// same. The caller holds the library's lock.
void ReadShipped(Library& library) {
    const std::string dataPath = Application::get_dataPath();
    if (library.shippedFrom == dataPath) return;
    // Destroys the shaders of the previous folder, so pointers Find() gave out from it end here.
    library.shipped.clear();
    // Noted before the reading, so a missing folder or a broken file is not tried again on the
    // next search.
    library.shippedFrom = dataPath;
    const fs::path folder = fs::path(dataPath) / "Resources" / "Shaders";
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".shader") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the same file win each time two declare one
    // name, as the first found is kept.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        try {
            std::unique_ptr<Shader> shader = Parse(AssetFile::ReadAll(file));
            if (FindIn(library.shipped, shader->get_name()) == nullptr) library.shipped.push_back(std::move(shader));
        } catch (const Exception& failure) {
            Debug::LogError("Shader file '" + file.string() + "' cannot be read: " + failure.what());
        }
    }
}

const char* const builtInSources[] = {
    R"src(Shader "Diffuse" { Properties { _Color ("Main Color", Color) = (1,1,1,1) _MainTex ("Base (RGB)", 2D) = "white" {} } })src",
    R"src(Shader "Unlit/Texture" { Properties { _MainTex ("Base (RGB)", 2D) = "white" {} } })src",
    R"src(Shader "Unlit/Transparent" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} } SubShader { Tags { "Queue"="Transparent" } } })src",
    R"src(Shader "Transparent/Diffuse" { Properties { _Color ("Main Color", Color) = (1,1,1,1) _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} } SubShader { Tags { "Queue"="Transparent" } } })src",
    R"src(Shader "Particles/Alpha Blended" { Properties { _TintColor ("Tint Color", Color) = (0.5,0.5,0.5,0.5) _MainTex ("Particle Texture", 2D) = "white" {} } SubShader { Tags { "Queue"="Transparent" } } })src",
};

}  // namespace

const bool Shader::registered = [] {
    TypeRegistry::Register<Shader, Object>("engine.Shader");
    return true;
}();

Shader::Shader(std::string name, int renderQueue, std::vector<Property> properties,
               std::vector<std::pair<std::string, std::string>> tags)
    : renderQueue(renderQueue), properties(std::move(properties)), tags(std::move(tags)) {
    set_name(std::move(name));
}

// The first match wins where a source sets a tag more than once; a missing tag gives an empty
// string.
std::string Shader::GetTag(std::string_view tagName) const {
    for (const auto& [key, value] : tags)
        if (key == tagName) return value;
    return std::string();
}

Shader::~Shader() = default;

// Returns null for an unknown name. The first search parses the built-in sources; shipped files
// are read only when a name is not among the registered shaders, which therefore hide a shipped
// one of the same name.
Shader* Shader::Find(std::string_view name) {
    Library& library = TheLibrary();
    std::lock_guard guard(library.lock);
    if (library.registered.empty())
        for (const char* source : builtInSources) library.registered.push_back(Parse(source));
    if (Shader* found = FindIn(library.registered, name)) return found;
    ReadShipped(library);
    return FindIn(library.shipped, name);
}

Shader* Shader::Register(std::string_view source) {
    std::unique_ptr<Shader> shader = Parse(source);
    // Must come before the guard below: Find() takes the same std::mutex, which one thread cannot
    // lock twice. It also puts the built-ins into the list first, so their names cannot be taken
    // over. For a known name the new shader is dropped.
    if (Shader* existing = Find(shader->get_name())) return existing;
    Library& library = TheLibrary();
    std::lock_guard guard(library.lock);
    library.registered.push_back(std::move(shader));
    return library.registered.back().get();
}

// The result does not enter the library, so Find() will not see it and the caller alone owns it.
std::unique_ptr<Shader> Shader::Compile(std::string_view source) {
    return Parse(source);
}

const Shader::Property* Shader::FindProperty(std::string_view propertyName) const {
    for (const Property& property : properties)
        if (property.name == propertyName) return &property;
    return nullptr;
}

void Shader::SetGlobalColor(std::string_view propertyName, const Color& value) {
    TheGlobals().vectors.insert_or_assign(std::string(propertyName), Vector4(value.r, value.g, value.b, value.a));
}

void Shader::SetGlobalVector(std::string_view propertyName, const Vector4& value) {
    TheGlobals().vectors.insert_or_assign(std::string(propertyName), value);
}

void Shader::SetGlobalFloat(std::string_view propertyName, float value) {
    TheGlobals().floats.insert_or_assign(std::string(propertyName), value);
}

// A null value is stored too and still counts for HasGlobal().
void Shader::SetGlobalTexture(std::string_view propertyName, Texture* value) {
    TheGlobals().textures.insert_or_assign(std::string(propertyName), Ref<Texture>(value));
}

// Read through the vectors, so a colour and a vector set under one name replace each other.
Color Shader::GetGlobalColor(std::string_view propertyName) {
    return Color(GetGlobalVector(propertyName));
}

Vector4 Shader::GetGlobalVector(std::string_view propertyName) {
    const auto& vectors = TheGlobals().vectors;
    const auto it = vectors.find(propertyName);
    return it != vectors.end() ? it->second : Vector4();
}

float Shader::GetGlobalFloat(std::string_view propertyName) {
    const auto& floats = TheGlobals().floats;
    const auto it = floats.find(propertyName);
    return it != floats.end() ? it->second : 0.0f;
}

Texture* Shader::GetGlobalTexture(std::string_view propertyName) {
    const auto& textures = TheGlobals().textures;
    const auto it = textures.find(propertyName);
    return it != textures.end() ? it->second.get() : nullptr;
}

// Tells an unset name from one set to 0, which the getters cannot. Matrices are not searched.
bool Shader::HasGlobal(std::string_view propertyName) {
    const Globals& globals = TheGlobals();
    return globals.vectors.find(propertyName) != globals.vectors.end() ||
           globals.floats.find(propertyName) != globals.floats.end() ||
           globals.textures.find(propertyName) != globals.textures.end();
}

namespace {
int globalMaximumLOD = 0;

std::set<std::string, std::less<>>& TheKeywords() {
    static std::set<std::string, std::less<>> keywords;
    return keywords;
}
}  // namespace

// Keywords form a set: enabling one twice still takes a single DisableKeyword() to turn it off.
void Shader::EnableKeyword(std::string_view keyword) { TheKeywords().emplace(keyword); }

void Shader::DisableKeyword(std::string_view keyword) {
    auto& keywords = TheKeywords();
    if (const auto at = keywords.find(keyword); at != keywords.end()) keywords.erase(at);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return TheKeywords().contains(keyword); }

void Shader::ResetKeywords() { TheKeywords().clear(); }

int Shader::get_globalMaximumLOD() { return globalMaximumLOD; }
void Shader::set_globalMaximumLOD(int value) { globalMaximumLOD = value; }

// Empties the vectors, floats, textures and matrices; keywords and the LOD limit keep their state.
void Shader::ClearGlobals() {
    TheGlobals() = Globals{};
    ShaderGlobalMatrices::Clear();
}

namespace {

std::map<std::string, Matrix4x4, std::less<>>& TheGlobalMatrices() {
    static std::map<std::string, Matrix4x4, std::less<>> matrices;
    return matrices;
}

}  // namespace

void ShaderGlobalMatrices::SetGlobalMatrix(std::string_view propertyName, const Matrix4x4& value) {
    TheGlobalMatrices().insert_or_assign(std::string(propertyName), value);
}

Matrix4x4 ShaderGlobalMatrices::GetGlobalMatrix(std::string_view propertyName) {
    const auto& matrices = TheGlobalMatrices();
    const auto found = matrices.find(propertyName);
    // An unset matrix reads as the identity, so multiplying by it changes nothing.
    return found != matrices.end() ? found->second : Matrix4x4::identity;
}

void ShaderGlobalMatrices::Clear() { TheGlobalMatrices().clear(); }

}  // namespace engine
