#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

// Operations the content code shares: where shipped bundles lie and how their
// paths and URLs are written, small file operations, MD5 digests (RFC 1321)
// of files, bytes and texts, name comparison and cleaning, and the choice of
// the content language.
class ContentUtility {
public:
    static constexpr const char* kStreamingBundleFolderFormat = "{0}/{1}";
    static constexpr const char* kStreamingBundleFolderName = "Bundles";
    static constexpr const char* kPathFormat = "{0}/{1}";
    static constexpr const char* kVariantPathFormat = "{0}/{1}/{2}";
    static constexpr const char* kUrlScheme = "file://";
    static constexpr const char* kJoinText = "/";
    // What GetDigestOfNamedFile appends to the name.
    static constexpr const char* kNamedFileSuffix = ".dat";
    // The folders below the project folder of the two project paths.
    static constexpr const char* kProjectPathPartA = "/Build/";
    static constexpr const char* kProjectPathPartB = "/Library/";

    // paths
    [[nodiscard]] static std::string GetStreamingBundleFolder();
    // On the streaming bundle folder, under the variant folder when one is
    // given; as a URL with the file scheme unless the path holds it already.
    [[nodiscard]] static std::string GetBundlePath(const std::string& name, const std::string& variantFile,
                                                   bool asUrl);
    [[nodiscard]] static std::string GetBundleUrl(const std::string& name, const std::string& variantFile) {
        return GetBundlePath(name, variantFile, true);
    }
    [[nodiscard]] static std::string JoinPath(std::string_view first, std::string_view second);
    // The folder above the engine's data folder.
    [[nodiscard]] static std::string GetProjectFolder();
    // The project folder, the part's folder and the tool folder name (content build side only).
    [[nodiscard]] static std::string GetProjectPathA();
    [[nodiscard]] static std::string GetProjectPathB();

    // files
    static void DeleteFileIfExists(const std::string& path);
    // Replaces an existing destination; engine::IOException on failure.
    static void CopyFile(const std::string& source, const std::string& destination);
    // True at once for equal path texts; else equal lengths and bytes. A file
    // that cannot be opened throws engine::IOException.
    [[nodiscard]] static bool FilesEqual(const std::string& pathA, const std::string& pathB);

    // digests: lower-case hexadecimal, or Base64 of the 16 bytes
    // Empty for an empty path, a missing file or a read error.
    [[nodiscard]] static std::string GetFileDigest(const std::string& path, bool base64);
    // The digest of the bytes; an empty array gives the digest of nothing.
    [[nodiscard]] static std::string GetDigest(std::span<const std::uint8_t> bytes, bool base64);
    // Empty for the empty text (not the digest of nothing).
    [[nodiscard]] static std::string GetTextDigest(std::string_view text, bool base64);
    // No text for an empty name or a missing file; else the hex digest of name + kNamedFileSuffix.
    [[nodiscard]] static std::optional<std::string> GetDigestOfNamedFile(const std::string& name);

    // names and language
    // Both empty: true; one empty: false; else exact equality.
    [[nodiscard]] static bool NamesEqual(std::string_view a, std::string_view b);
    // Slashes, backslashes, at signs and spaces become underscores.
    [[nodiscard]] static std::string ToSafeName(std::string_view name);
    // The device language when it is a content language, else the first (default) one.
    [[nodiscard]] static std::string GetContentLanguage();

    // materials (ContentUtilityMaterials.cpp)
    // The material to draw with in place of `material`: the registered material
    // of its name (ObjectRegistry) when there is one; else the material itself,
    // or a copy bound to the game's shader of the same name and to the
    // registered main texture of the same name, which is then registered. The
    // given material is never modified. Copies belong to ContentUtility and
    // live until DestroyMaterialCopies.
    [[nodiscard]] static engine::Material* RebindMaterial(engine::Material* material);
    // Switches shadows off on every renderer of the object and its children
    // (inactive ones too) and re-binds their shared materials; answers the
    // materials now used, by name (a later one of the same name wins).
    [[nodiscard]] static std::map<std::string, engine::Material*> PrepareRenderers(engine::GameObject* gameObject);
    // Copies made by RebindMaterial that still exist.
    [[nodiscard]] static int get_MaterialCopyCount();
    // Destroys every copy (shutdown and tests): renderers using one read null.
    static void DestroyMaterialCopies();

    ContentUtility() = delete;
};

}  // namespace game
