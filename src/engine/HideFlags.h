#pragma once

namespace engine {

// How an object shows in the editor and whether it is saved (bit flags; state only here).
namespace HideFlags {
inline constexpr int None = 0;
inline constexpr int HideInHierarchy = 1;
inline constexpr int HideInInspector = 2;
inline constexpr int DontSaveInEditor = 4;
inline constexpr int NotEditable = 8;
inline constexpr int DontSaveInBuild = 16;
inline constexpr int DontUnloadUnusedAsset = 32;
inline constexpr int DontSave = DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset;
inline constexpr int HideAndDontSave = HideInHierarchy | DontSave | NotEditable;
}  // namespace HideFlags

}  // namespace engine
