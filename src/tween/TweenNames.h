#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Key texts of the argument tables. Tables are lower-cased before use, so every
// text is lower case. Some texts serve twice on purpose: the scale kind, method
// and key are one text, as are the colour kind, value method and key, the to
// method and key, and the position and rotation methods and keys.
namespace TweenKey {
inline constexpr const char* Target = "target";
inline constexpr const char* Id = "id";
inline constexpr const char* Kind = "kind";
inline constexpr const char* Method = "method";
inline constexpr const char* Name = "name";
inline constexpr const char* Time = "time";
inline constexpr const char* Delay = "delay";
inline constexpr const char* Speed = "speed";
inline constexpr const char* Easing = "easing";
inline constexpr const char* Loop = "loop";
inline constexpr const char* RealTime = "realtime";
inline constexpr const char* LocalSpace = "localspace";
inline constexpr const char* Space = "space";
inline constexpr const char* ColorProperty = "colorproperty";
inline constexpr const char* From = "from";
inline constexpr const char* To = "to";
inline constexpr const char* OnStart = "onstart";
inline constexpr const char* OnUpdate = "onupdate";
inline constexpr const char* OnComplete = "oncomplete";
// callback key + Target
inline constexpr const char* OnStartTarget = "onstarttarget";
inline constexpr const char* OnUpdateTarget = "onupdatetarget";
inline constexpr const char* OnCompleteTarget = "oncompletetarget";
// The argument of a callback is the value under the callback key + this suffix.
inline constexpr const char* ArgumentSuffix = "arg";
// OnUpdate + ArgumentSuffix: the value kind's current value reaches its update callback.
inline constexpr const char* UpdateValue = "onupdatearg";
inline constexpr const char* WithChildren = "withchildren";
inline constexpr const char* ChildCopy = "childcopy";
inline constexpr const char* Amount = "amount";
inline constexpr const char* X = "x";
inline constexpr const char* Y = "y";
inline constexpr const char* Z = "z";
inline constexpr const char* Position = "position";
inline constexpr const char* Rotation = "rotation";
inline constexpr const char* Scale = "scale";
inline constexpr const char* LookTarget = "looktarget";
inline constexpr const char* Up = "up";
inline constexpr const char* Axis = "axis";
inline constexpr const char* LookSmoothTime = "looksmoothtime";
inline constexpr const char* Path = "path";
inline constexpr const char* PathLeadIn = "pathleadin";
inline constexpr const char* FaceAlongPath = "facealongpath";
inline constexpr const char* PathLookAhead = "pathlookahead";
inline constexpr const char* Color = "color";
inline constexpr const char* R = "r";
inline constexpr const char* G = "g";
inline constexpr const char* B = "b";
inline constexpr const char* A = "a";
inline constexpr const char* Alpha = "alpha";
inline constexpr const char* Volume = "volume";
inline constexpr const char* Pitch = "pitch";
inline constexpr const char* AudioSource = "audiosource";
inline constexpr const char* AudioClip = "audioclip";
}  // namespace TweenKey

namespace TweenKindName {
inline constexpr const char* Value = "value";
inline constexpr const char* Colour = TweenKey::Color;
inline constexpr const char* Audio = "audio";
inline constexpr const char* Move = "move";
inline constexpr const char* Scale = TweenKey::Scale;
inline constexpr const char* Rotate = "rotate";
inline constexpr const char* Shake = "shake";
inline constexpr const char* Punch = "punch";
inline constexpr const char* Look = "look";
inline constexpr const char* OneShot = "oneshot";
}  // namespace TweenKindName

namespace TweenMethodName {
inline constexpr const char* To = TweenKey::To;
inline constexpr const char* Add = "add";
inline constexpr const char* By = "by";
inline constexpr const char* Position = TweenKey::Position;
inline constexpr const char* Rotation = TweenKey::Rotation;
inline constexpr const char* Scale = TweenKey::Scale;
inline constexpr const char* Float = "float";
inline constexpr const char* Vector2 = "vector2";
inline constexpr const char* Vector3 = "vector3";
inline constexpr const char* Color = TweenKey::Color;
inline constexpr const char* Rect = "rect";
}  // namespace TweenMethodName

namespace TweenText {
inline constexpr const char* DelayRoutineName = "WaitDelay";
inline constexpr const char* RestartRoutineName = "RestartAfterDelay";
inline constexpr const char* ComponentClassName = "Tweener";
// The drawing routines draw lines only for the gizmo method.
inline constexpr const char* GizmoDrawMethod = "gizmos";
inline constexpr const char* OtherDrawMethod = "handles";
inline constexpr const char* ScreenFadeObjectName = "TweenerScreenFade";
}  // namespace TweenText

enum class TweenEaseKind : std::int32_t {
    QuadIn = 0, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut, QuartIn, QuartOut, QuartInOut,
    QuintIn, QuintOut, QuintInOut, SineIn, SineOut, SineInOut, ExpoIn, ExpoOut, ExpoInOut,
    CircIn, CircOut, CircInOut, Linear, Spring, BounceIn, BounceOut, BounceInOut,
    BackIn, BackOut, BackInOut, ElasticIn, ElasticOut, ElasticInOut, Punch
};

enum class TweenLoopKind : std::int32_t { None = 0, Loop = 1, PingPong = 2 };

// Which material colour a colour tween drives; member 0 is the main colour.
// A table names a member by its shader property name ("_Color", ...), any case.
enum class TweenColorProperty : std::int32_t { Color = 0, SpecColor = 1, Emission = 2, ReflectColor = 3 };

// The shader property a member names, which is also the member's name in a
// table; the main colour's for any other value.
[[nodiscard]] constexpr const char* ShaderPropertyOf(TweenColorProperty property) {
    switch (property) {
        case TweenColorProperty::SpecColor: return "_SpecColor";
        case TweenColorProperty::Emission: return "_Emission";
        case TweenColorProperty::ReflectColor: return "_ReflectColor";
        default: return "_Color";
    }
}

}  // namespace game
