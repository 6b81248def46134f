#pragma once

namespace engine {

// The mark of a component class whose messages also run in the editor outside
// play mode: `static constexpr bool executeInEditMode = true;` in the class or
// one of its bases.
template <class T>
inline constexpr bool ExecutesInEditMode = requires { requires T::executeInEditMode; };

}  // namespace engine
