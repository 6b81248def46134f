#pragma once

#include <any>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Space.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "tween/TweenNames.h"
#include "tween/TweenTable.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Texture2D;
class Transform;
}  // namespace engine

namespace game {

// The engine's defaults, one table for every tween.
struct TweenDefaults {
    static inline float time = 1.0f;
    static inline float delay = 0.0f;
    static inline int colorProperty = 0;
    // Kept with the table of settings; no tween reads it (nor reserved2, reserved3).
    static inline int reserved1 = 0;
    static inline TweenEaseKind easeKind = TweenEaseKind::ExpoOut;
    static inline float reserved2 = 3.0f;
    static inline bool localSpace = false;
    static inline engine::Space space = engine::Space::Self;
    static inline bool reserved3 = false;
    static inline engine::Color color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    static inline float smoothTimeFactor = 0.05f;
    static inline float smoothTime = 1.0f * 0.05f;
    static inline int screenFadeDepth = 999999;
    static inline float pathLookAhead = 0.05f;
    static inline bool realTime = false;
    static inline engine::Vector3 up = engine::Vector3(0.0f, 1.0f, 0.0f);
};

class Tweener;
// The easing curve a tween binds: (start, end, t) -> value.
using TweenEaseFunction = float (*)(float start, float end, float t);
// The apply step a tween binds for its kind and method.
using TweenApplyFunction = void (Tweener::*)();

// A uniform Catmull-Rom curve over its own copy of a control-point array (the
// given points with one extrapolated point at each end): the curve runs from
// the second entry to the second-to-last, each segment an equal share of t.
class TweenPathSpline {
public:
    explicit TweenPathSpline(std::vector<engine::Vector3> controlPoints) : pts(std::move(controlPoints)) {}
    // Below 0 the first segment's cubic goes on, above 1 the last one's; fewer
    // than four entries is refused (logged) as Tweener::InterpolatePath says.
    [[nodiscard]] engine::Vector3 Interpolate(float t) const;

    std::vector<engine::Vector3> pts;
};

// One running tween: a component on the object it animates, described by its
// argument table. Launched by the static entry points, it waits out its delay,
// steps every frame by the game clock (or real time), applies the value its
// kind computes, sends its named callbacks without requiring a receiver,
// repeats or ends, and removes itself (Discard).
//
// The table list: every launched table stays listed until its tween is
// discarded or its component destroyed; tables whose object is gone are
// dropped at the next launch or count, so counts match the live tweens.
class Tweener final : public engine::MonoBehaviour {
public:
    using EaseFunction = TweenEaseFunction;
    using ApplyFunction = TweenApplyFunction;

    // The fade object of the screen fade; reads null once destroyed.
    static inline engine::Ref<engine::GameObject> cameraFadeObject;

    // ---- argument tables and launch
    // Keys and values alternately; null for an odd count. Keys may be of any
    // type (text in practice) and values may be null; a repeated key is an
    // ArgumentException.
    [[nodiscard]] static TweenArgs MakeArgs(std::vector<std::any> keysAndValues);
    // The caller's whole numbers and doubles become floats in its own table; the
    // result is a copy with lower-case keys. ArgumentException for a null
    // value or for two keys equal but for case.
    [[nodiscard]] static TweenArgs NormalizeArgs(const TweenArgs& args);
    static void AttachTween(engine::GameObject* target, const TweenArgs& args);
    [[nodiscard]] static std::string NewTweenId();
    // A move by zero over no time: warms an object up before its first tween.
    static void Prepare(engine::GameObject* target);
    // One step of an exponential approach by the game clock's frame delta.
    [[nodiscard]] static float ApproachFloat(float current, float target, float speed);
    [[nodiscard]] static engine::Vector2 ApproachVector2(const engine::Vector2& current, const engine::Vector2& target,
                                                         float speed);
    [[nodiscard]] static engine::Vector3 ApproachVector3(const engine::Vector3& current, const engine::Vector3& target,
                                                         float speed);
    [[nodiscard]] static engine::Rect ApproachRect(const engine::Rect& current, const engine::Rect& target,
                                                   float speed);
    // Every listed table, newest first.
    [[nodiscard]] static const std::vector<TweenArgs>& get_activeArgs() { return ActiveArgs(); }

    // ---- easing curves (start, end, t)
    static float Linear(float s, float e, float t);
    static float Spring(float s, float e, float t);
    static float QuadIn(float s, float e, float t);
    static float QuadOut(float s, float e, float t);
    static float QuadInOut(float s, float e, float t);
    static float CubicIn(float s, float e, float t);
    static float CubicOut(float s, float e, float t);
    static float CubicInOut(float s, float e, float t);
    static float QuartIn(float s, float e, float t);
    static float QuartOut(float s, float e, float t);
    static float QuartInOut(float s, float e, float t);
    static float QuintIn(float s, float e, float t);
    static float QuintOut(float s, float e, float t);
    static float QuintInOut(float s, float e, float t);
    static float SineIn(float s, float e, float t);
    static float SineOut(float s, float e, float t);
    static float SineInOut(float s, float e, float t);
    static float ExpoIn(float s, float e, float t);
    static float ExpoOut(float s, float e, float t);
    static float ExpoInOut(float s, float e, float t);
    static float CircIn(float s, float e, float t);
    static float CircOut(float s, float e, float t);
    static float CircInOut(float s, float e, float t);
    static float BounceIn(float s, float e, float t);
    static float BounceOut(float s, float e, float t);
    static float BounceInOut(float s, float e, float t);
    static float BackIn(float s, float e, float t);
    static float BackOut(float s, float e, float t);
    static float BackInOut(float s, float e, float t);
    static float ElasticIn(float s, float e, float t);
    static float ElasticOut(float s, float e, float t);
    static float ElasticInOut(float s, float e, float t);
    static float PunchCurve(float amplitude, float t);
    // Degrees, along the shorter arc.
    static float AngleLerp(float start, float end, float t);
    // The curve of an ease kind 0-31; nullptr for Punch and anything else.
    [[nodiscard]] static EaseFunction CurveOf(TweenEaseKind kind);

    // ---- kinds
    static void MoveTo(engine::GameObject* target, TweenArgs args);
    static void MoveTo(engine::GameObject* target, const engine::Vector3& position, float time);
    static void MoveFrom(engine::GameObject* target, TweenArgs args);
    static void MoveFrom(engine::GameObject* target, const engine::Vector3& position, float time);
    static void MoveAdd(engine::GameObject* target, TweenArgs args);
    static void MoveAdd(engine::GameObject* target, const engine::Vector3& amount, float time);
    static void MoveBy(engine::GameObject* target, TweenArgs args);
    static void MoveBy(engine::GameObject* target, const engine::Vector3& amount, float time);
    // One smoothing step toward the target; launches nothing.
    static void MoveUpdate(engine::GameObject* target, const TweenArgs& args);
    static void MoveUpdate(engine::GameObject* target, const engine::Vector3& position, float time);
    // Scale: to, from, add (a sum), by (a product) of the local scale.
    static void ScaleTo(engine::GameObject* target, TweenArgs args);
    static void ScaleTo(engine::GameObject* target, const engine::Vector3& scale, float time);
    static void ScaleFrom(engine::GameObject* target, TweenArgs args);
    static void ScaleFrom(engine::GameObject* target, const engine::Vector3& scale, float time);
    static void ScaleAdd(engine::GameObject* target, TweenArgs args);
    static void ScaleAdd(engine::GameObject* target, const engine::Vector3& amount, float time);
    static void ScaleBy(engine::GameObject* target, TweenArgs args);
    static void ScaleBy(engine::GameObject* target, const engine::Vector3& amount, float time);
    static void ScaleUpdate(engine::GameObject* target, const TweenArgs& args);
    static void ScaleUpdate(engine::GameObject* target, const engine::Vector3& scale, float time);
    // Rotate, in Euler degrees: to (the shorter way, landing on the end angles),
    // from, add (degrees), by (full turns); add and by turn by what the curve
    // gives, short of the amount under a curve that does not reach 1.
    static void RotateTo(engine::GameObject* target, TweenArgs args);
    static void RotateTo(engine::GameObject* target, const engine::Vector3& rotation, float time);
    static void RotateFrom(engine::GameObject* target, TweenArgs args);
    static void RotateFrom(engine::GameObject* target, const engine::Vector3& rotation, float time);
    static void RotateAdd(engine::GameObject* target, TweenArgs args);
    static void RotateAdd(engine::GameObject* target, const engine::Vector3& amount, float time);
    static void RotateBy(engine::GameObject* target, TweenArgs args);
    static void RotateBy(engine::GameObject* target, const engine::Vector3& amount, float time);
    // One smoothing step toward the angles (none: toward (0, 0, 0)).
    static void RotateUpdate(engine::GameObject* target, const TweenArgs& args);
    static void RotateUpdate(engine::GameObject* target, const engine::Vector3& rotation, float time);
    // The end angles of a turn from `start` to `end`, the shorter way on each axis
    // (at most one full turn added or taken off).
    [[nodiscard]] static engine::Vector3 ShortWay(const engine::Vector3& start, const engine::Vector3& end);
    // Look: turn to face a point or a transform (a destroyed one turns nothing).
    static void LookTo(engine::GameObject* target, TweenArgs args);
    static void LookTo(engine::GameObject* target, const engine::Vector3& lookTarget, float time);
    // Faces the target at once and turns back; ArgumentException without a target.
    static void LookFrom(engine::GameObject* target, TweenArgs args);
    static void LookFrom(engine::GameObject* target, const engine::Vector3& lookTarget, float time);
    // One smoothing step of the object's facing toward the table's look target.
    static void LookUpdate(engine::GameObject* target, const TweenArgs& args);
    static void LookUpdate(engine::GameObject* target, const engine::Vector3& lookTarget, float time);
    // Shake: a random offset about the start state that shrinks to nothing.
    static void ShakePosition(engine::GameObject* target, TweenArgs args);
    static void ShakePosition(engine::GameObject* target, const engine::Vector3& amount, float time);
    static void ShakeScale(engine::GameObject* target, TweenArgs args);
    static void ShakeScale(engine::GameObject* target, const engine::Vector3& amount, float time);
    static void ShakeRotation(engine::GameObject* target, TweenArgs args);
    static void ShakeRotation(engine::GameObject* target, const engine::Vector3& amount, float time);
    // Punch: a kick along the punch curve that dies out at the end of the pass.
    static void PunchPosition(engine::GameObject* target, TweenArgs args);
    static void PunchPosition(engine::GameObject* target, const engine::Vector3& amount, float time);
    static void PunchRotation(engine::GameObject* target, TweenArgs args);
    static void PunchRotation(engine::GameObject* target, const engine::Vector3& amount, float time);
    static void PunchScale(engine::GameObject* target, TweenArgs args);
    static void PunchScale(engine::GameObject* target, const engine::Vector3& amount, float time);
    // Colour of a GUI texture, a GUI text, a renderer's materials or a light, and
    // of every child's unless `withchildren` is false; linear unless eased.
    static void ColourTo(engine::GameObject* target, TweenArgs args);
    static void ColourTo(engine::GameObject* target, const engine::Color& color, float time);
    static void ColourFrom(engine::GameObject* target, TweenArgs args);
    static void ColourFrom(engine::GameObject* target, const engine::Color& color, float time);
    static void AlphaTo(engine::GameObject* target, TweenArgs args);
    static void AlphaTo(engine::GameObject* target, float alpha, float time);
    static void AlphaFrom(engine::GameObject* target, TweenArgs args);
    static void AlphaFrom(engine::GameObject* target, float alpha, float time);
    static void ColourUpdate(engine::GameObject* target, const TweenArgs& args);
    static void ColourUpdate(engine::GameObject* target, const engine::Color& color, float time);
    // Needs `alpha` in the table (the positional form always gives it).
    static void AlphaUpdate(engine::GameObject* target, const TweenArgs& args);
    static void AlphaUpdate(engine::GameObject* target, float alpha, float time);
    // Audio: volume and pitch of the table's source or the object's own.
    static void AudioTo(engine::GameObject* target, TweenArgs args);
    static void AudioTo(engine::GameObject* target, float volume, float pitch, float time);
    static void AudioFrom(engine::GameObject* target, TweenArgs args);
    static void AudioFrom(engine::GameObject* target, float volume, float pitch, float time);
    static void AudioUpdate(engine::GameObject* target, const TweenArgs& args);
    static void AudioUpdate(engine::GameObject* target, float volume, float pitch, float time);
    // Plays a clip once after the delay, as a tween that lasts the clip's length
    // at its pitch; no clip is logged and plays nothing.
    static void PlayClipOnce(engine::GameObject* target, TweenArgs args);
    static void PlayClipOnce(engine::GameObject* target, engine::AudioClip* clip, float delay);

    // ---- the screen fade: one screen-space texture in front of the scene
    // A texture of the screen's size in one colour.
    [[nodiscard]] static std::unique_ptr<engine::Texture2D> MakeScreenTexture(const engine::Color& color);
    // The new fade object (clear grey), or null while one exists; without a
    // texture a black one of the screen's size, owned by the fade object.
    static engine::GameObject* AddScreenFade(engine::Texture2D* texture, int depth);
    static engine::GameObject* AddScreenFade(engine::Texture2D* texture);
    static engine::GameObject* AddScreenFade();
    static void SetScreenFadeTexture(engine::Texture2D* texture);
    static void SetScreenFadeDepth(int depth);
    // Destroyed at the end of the frame.
    static void RemoveScreenFade();
    // The fade's alpha to `amount`, or from it back; nothing without a fade object.
    static void ScreenFadeTo(float amount, float time);
    static void ScreenFadeTo(TweenArgs args);
    static void ScreenFadeFrom(float amount, float time);
    static void ScreenFadeFrom(TweenArgs args);

    // Needs an update callback, a start and an end value (float, Vector2,
    // Vector3, Color or Rect); otherwise nothing starts. Linear unless eased.
    static void ValueTo(engine::GameObject* target, TweenArgs args);

    // ---- paths: a smooth curve through the points, each segment an equal share
    // of the fraction. A path of fewer than two points, or a Transform path with
    // a missing element, is refused with a logged error: one point answers
    // itself, none (or a broken path) the zero vector, a length of 0, and
    // PlaceOnPath leaves the object.
    // The points with an extrapolated end point before and after; a closed path
    // (first point = last) takes its neighbours across the joint instead.
    [[nodiscard]] static std::vector<engine::Vector3> BuildPathControlPoints(const std::vector<engine::Vector3>& points);
    // The curve point at fraction t of a control-point array (at least four
    // entries; fewer give the middle entry, none the zero vector); outside 0..1
    // the end segments' cubics go on.
    [[nodiscard]] static engine::Vector3 InterpolatePath(const std::vector<engine::Vector3>& controlPoints, float t);
    // The curve's length, from 20 straight pieces per given point.
    [[nodiscard]] static float MeasurePath(const std::vector<engine::Vector3>& points);
    [[nodiscard]] static float MeasurePath(const std::vector<engine::Transform*>& points);
    [[nodiscard]] static engine::Vector3 PathPoint(const std::vector<engine::Vector3>& points, float percent);
    [[nodiscard]] static engine::Vector3 PathPoint(const std::vector<engine::Transform*>& points, float percent);
    // Sets the target's world position to the path point at percent (not clamped).
    static void PlaceOnPath(engine::GameObject* target, const std::vector<engine::Vector3>& points, float percent);
    static void PlaceOnPath(engine::GameObject* target, const std::vector<engine::Transform*>& points, float percent);
    static void PlaceOnPath(engine::Transform* target, const std::vector<engine::Vector3>& points, float percent);
    static void PlaceOnPath(engine::Transform* target, const std::vector<engine::Transform*>& points, float percent);

    // ---- drawing for inspection (gizmo lines): each family takes points or
    // transforms, with a colour or white. An empty array draws nothing and leaves
    // the colour; the Other forms only set the colour.
    static void DrawPolyline(const std::vector<engine::Vector3>& points);
    static void DrawPolyline(const std::vector<engine::Vector3>& points, const engine::Color& color);
    static void DrawPolyline(const std::vector<engine::Transform*>& points);
    static void DrawPolyline(const std::vector<engine::Transform*>& points, const engine::Color& color);
    static void DrawPolylineGizmo(const std::vector<engine::Vector3>& points);
    static void DrawPolylineGizmo(const std::vector<engine::Vector3>& points, const engine::Color& color);
    static void DrawPolylineGizmo(const std::vector<engine::Transform*>& points);
    static void DrawPolylineGizmo(const std::vector<engine::Transform*>& points, const engine::Color& color);
    static void DrawPolylineOther(const std::vector<engine::Vector3>& points);
    static void DrawPolylineOther(const std::vector<engine::Vector3>& points, const engine::Color& color);
    static void DrawPolylineOther(const std::vector<engine::Transform*>& points);
    static void DrawPolylineOther(const std::vector<engine::Transform*>& points, const engine::Color& color);
    // The curve a path move follows: 20 straight pieces per point. A path the
    // curve refuses (fewer than two points, a missing transform) draws nothing.
    static void DrawPathCurve(const std::vector<engine::Vector3>& points);
    static void DrawPathCurve(const std::vector<engine::Vector3>& points, const engine::Color& color);
    static void DrawPathCurve(const std::vector<engine::Transform*>& points);
    static void DrawPathCurve(const std::vector<engine::Transform*>& points, const engine::Color& color);
    static void DrawPathCurveGizmo(const std::vector<engine::Vector3>& points);
    static void DrawPathCurveGizmo(const std::vector<engine::Vector3>& points, const engine::Color& color);
    static void DrawPathCurveGizmo(const std::vector<engine::Transform*>& points);
    static void DrawPathCurveGizmo(const std::vector<engine::Transform*>& points, const engine::Color& color);
    static void DrawPathCurveOther(const std::vector<engine::Vector3>& points);
    static void DrawPathCurveOther(const std::vector<engine::Vector3>& points, const engine::Color& color);
    static void DrawPathCurveOther(const std::vector<engine::Transform*>& points);
    static void DrawPathCurveOther(const std::vector<engine::Transform*>& points, const engine::Color& color);
    // The routines: set the colour, then draw only for the gizmo method name.
    static void DrawPolylineHelper(const std::vector<engine::Vector3>& points, const engine::Color& color,
                                   const std::string& drawMethod);
    static void DrawPathCurveHelper(const std::vector<engine::Vector3>& points, const engine::Color& color,
                                    const std::string& drawMethod);

    // ---- stopping, pausing, resuming and counting
    // T matches the kind name followed by the method name, cut to T's length,
    // ignoring case; N matches the tween name exactly.
    static void StopTweens(engine::GameObject* target, bool withChildren = false);
    // Stops every tween on the object (the screens' shutdown).
    static void Stop(engine::GameObject* target) { StopTweens(target); }
    static void StopTweensOfKind(engine::GameObject* target, const std::string& kind, bool withChildren = false);
    static void StopTweensNamed(engine::GameObject* target, const std::string& name, bool withChildren = false);
    static void StopAll();
    static void StopAllOfKind(const std::string& kind);
    static void StopAllNamed(const std::string& name);
    // A paused tween holds where it stood, with what was left of its delay;
    // pausing it again changes nothing.
    static void PauseTweens(engine::GameObject* target, bool withChildren = false);
    static void PauseTweensOfKind(engine::GameObject* target, const std::string& kind, bool withChildren = false);
    static void PauseAll();
    static void PauseAllOfKind(const std::string& kind);
    static void ResumeTweens(engine::GameObject* target, bool withChildren = false);
    static void ResumeTweensOfKind(engine::GameObject* target, const std::string& kind, bool withChildren = false);
    static void ResumeAll();
    static void ResumeAllOfKind(const std::string& kind);
    // The object counts count tween components: a tween stopped this frame is
    // counted until its component goes at the frame's end. The list counts
    // count tables, which leave the list at once.
    [[nodiscard]] static int CountTweens(engine::GameObject* target);
    [[nodiscard]] static int CountTweensOfKind(engine::GameObject* target, const std::string& kind);
    [[nodiscard]] static int CountAll();
    [[nodiscard]] static int CountAllOfKind(const std::string& kind);

    // ---- the component
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Removes the tween: its own table leaves the list (not merely the first with
    // its id, which a caller may have given twice) and the component is destroyed
    // at the end of the frame.
    void Discard();
    [[nodiscard]] bool get_Discarded() const { return discarded; }

    std::string id;
    std::string kind;
    std::string method;
    TweenEaseKind easeKind = TweenEaseKind::QuadIn;
    float duration = 0.0f;
    float delay = 0.0f;
    TweenLoopKind loopKind = TweenLoopKind::None;
    bool isRunning = false;
    bool isPaused = false;
    std::string tweenName;
    float runningTime = 0.0f;
    float percentage = 0.0f;
    float delayStartTime = 0.0f;
    bool localSpace = false;
    bool loop = false;
    bool reverse = false;
    bool resumingDelay = false;
    bool physics = false;
    TweenArgs args;
    engine::Space space = engine::Space::World;
    EaseFunction ease = nullptr;
    ApplyFunction apply = nullptr;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Vector3> vectorTargets;
    std::vector<engine::Vector2> vector2Targets;
    std::vector<std::vector<engine::Color>> colourTargets;
    std::vector<float> floatTargets;
    std::vector<engine::Rect> rectTargets;
    // The curve of a move along a path.
    std::optional<TweenPathSpline> path;
    engine::Vector3 stepStart;
    engine::Vector3 stepEnd;
    int colorProperty = 0;
    float realTimeMark = 0.0f;
    bool realTime = false;

private:
    static const bool registered;
    static std::vector<TweenArgs>& ActiveArgs();
    // Drops the tables whose object no longer exists.
    static void DropTablesOfDestroyedObjects();
    static void RemoveTable(const TweenArgs& table);
    [[nodiscard]] static bool KindMatches(const std::string& kindName, const std::string& methodName,
                                          const std::string& pattern);
    // The object of every listed table, in list order, gone ones skipped.
    [[nodiscard]] static std::vector<engine::GameObject*> ListedObjects();
    // The object's tween components in the engine's order; none for a null or destroyed object.
    [[nodiscard]] static std::vector<Tweener*> TweensOn(engine::GameObject* target);

    // life of a pass
    void ReadArgs();
    void SelectEasing();
    void BuildTargets();
    void BeginTween();
    void FrameStep();
    void StepTween();
    void AdvanceTime();
    void FinishPass();
    void RepeatTween();
    void SendCallback(const char* callbackKey);
    void ResolveConflicts();
    void Pause();
    engine::IEnumerator WaitDelay();
    engine::IEnumerator RestartAfterDelay();

    // move
    void BuildMoveToTargets();
    void ApplyMoveTargets();
    void BuildMoveRelativeTargets();
    void ApplyMoveRelativeTargets();
    void HandOverToPhysics();
    // With a speed in the table, the duration is the distance over it.
    void DurationFromSpeed(const engine::Vector3& from, const engine::Vector3& to);
    void BuildMoveToPathTargets();
    void ApplyMoveToPathTargets();
    // the path points of a table (a missing transform refuses the path: false, logged)
    static bool ReadPathPoints(const TweenTable& table, std::vector<engine::Vector3>& points);
    // scale
    void BuildScaleToTargets();
    void BuildScaleByTargets();
    void BuildScaleAddTargets();
    void ApplyScaleTargets();
    // rotate and look
    void BuildRotateToTargets();
    void ApplyRotateTargets();
    void BuildRotateAddTargets();
    void BuildRotateByTargets();
    void BuildRotateRelativeTargets(float degreesPerUnit);
    void ApplyRotateRelativeTargets();
    void HandOverRotationToPhysics();
    void BuildLookTargets();
    void ApplyLookTargets();
    // shake and punch
    void ReadAmount(engine::Vector3& amount) const;
    engine::Vector3 DrawShakeOffset();
    void BuildShakePositionTargets();
    void BuildShakeScaleTargets();
    void BuildShakeRotationTargets();
    void ApplyShakePositionTargets();
    void ApplyShakeScaleTargets();
    void ApplyShakeRotationTargets();
    void BuildPunchPositionTargets();
    void BuildPunchRotationTargets();
    void BuildPunchScaleTargets();
    void ApplyPunchPositionTargets();
    void ApplyPunchRotationTargets();
    void ApplyPunchScaleTargets();
    engine::Vector3 PunchOffset() const;
    // colour
    void BuildColourTargets();
    void ApplyColourTargets();
    void WriteColours(int column);
    // audio
    void BuildAudioTargets();
    void ApplyAudioTargets();
    void BuildOneShotTargets();
    void ApplyOneShotTargets();
    // value
    void BuildValueFloatTargets();
    void BuildValueVector2Targets();
    void BuildValueVector3Targets();
    void BuildValueColorTargets();
    void BuildValueRectTargets();
    void ApplyValueFloatTargets();
    void ApplyValueVector2Targets();
    void ApplyValueVector3Targets();
    void ApplyValueColorTargets();
    void ApplyValueRectTargets();

    engine::Coroutine delayWait;  // the running WaitDelay or RestartAfterDelay
    bool begun = false;           // Start has run (or a resumed wait took its place)
    bool discarded = false;
};

}  // namespace game
