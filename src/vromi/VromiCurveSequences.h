#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "vromi/VromiSequence.h"
#include "vromi/VromiTween.h"

namespace game {

// Turns a curve node into its point.
template <class T>
using VromiToVector3 = std::function<engine::Vector3(const T& node)>;

// The two node forms: a transform's world position (zero once it is gone) and a point itself.
[[nodiscard]] inline engine::Vector3 TransformNodePoint(const engine::Ref<engine::Transform>& node) {
    const engine::Transform* transform = node.get();
    return transform != nullptr ? transform->get_position() : engine::Vector3::zero;
}
[[nodiscard]] inline engine::Vector3 PointNodePoint(const engine::Vector3& node) { return node; }

// One point of an eased Bezier curve through the nodes per value of the step
// sequence; the curve ends at step maxStep. Each point is evaluated on a fresh
// copy of the node points. Fewer than two nodes give no points.
template <class T>
class VromiBezierSequence final : public VromiSequence<engine::Vector3> {
public:
    VromiBezierSequence(VromiEaseFunction ease_, std::vector<T> nodes_, VromiToVector3<T> toVector3_,
                        VromiSequencePtr<float> steps_, float maxStep_)
        : ease(ease_), nodes(std::move(nodes_)), toVector3(std::move(toVector3_)), steps(std::move(steps_)),
          maxStep(maxStep_) {}

    bool MoveNext() override {
        if (finished || get_IsDisposed()) return false;
        if (!walk) {
            if (nodes.size() < 2 || steps == nullptr) return finished = true, false;
            walk = steps->GetEnumerator();
            points.resize(nodes.size());
        }
        if (!walk->MoveNext()) {
            walk.reset();
            return finished = true, false;
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) points[i] = toVector3(nodes[i]);
        current = VromiTween::EaseBezier(ease, points, walk->get_Current(), maxStep);
        return true;
    }

    // A walk in progress also ends the step sequence it is walking.
    void Dispose() override {
        VromiSequence<engine::Vector3>::Dispose();
        if (walk) walk->Dispose();
        walk.reset();
    }

protected:
    VromiSequencePtr<engine::Vector3> Restart() const override {
        return std::make_shared<VromiBezierSequence<T>>(ease, nodes, toVector3, steps, maxStep);
    }

private:
    VromiEaseFunction ease;
    std::vector<T> nodes;
    VromiToVector3<T> toVector3;
    VromiSequencePtr<float> steps;
    float maxStep;
    std::vector<engine::Vector3> points;
    VromiSequencePtr<float> walk;
    bool finished = false;
};

// A Catmull-Rom spline through the nodes: node 0, then slices + 1 points per
// segment, the last at the segment's end. Looping, it runs on through the first
// segment again and never ends by itself. Fewer than two nodes give no points.
template <class T>
class VromiCatmullRomSequence final : public VromiSequence<engine::Vector3> {
public:
    VromiCatmullRomSequence(std::vector<T> nodes_, VromiToVector3<T> toVector3_, int slices_, bool loop_)
        : nodes(std::move(nodes_)), toVector3(std::move(toVector3_)), slices(slices_), loop(loop_) {}

    bool MoveNext() override {
        if (finished || get_IsDisposed()) return false;
        const int count = static_cast<int>(nodes.size());
        if (count < 2) return finished = true, false;
        if (!started) {
            started = true;
            last = count - 1;
            current = toVector3(nodes[0]);
            return true;
        }
        if (step == 0 || step > stepCount) {
            if (step > stepCount) ++segment;
            if (loop && segment > last) segment = 0;
            if (!loop && segment >= last) return finished = true, false;
            BeginSegment();
        }
        current = VromiTween::CatmullRom(toVector3(nodes[previous]), toVector3(nodes[start]), toVector3(nodes[end]),
                                         toVector3(nodes[next]), static_cast<float>(step), static_cast<float>(stepCount));
        ++step;
        return true;
    }

protected:
    VromiSequencePtr<engine::Vector3> Restart() const override {
        return std::make_shared<VromiCatmullRomSequence<T>>(nodes, toVector3, slices, loop);
    }

private:
    void BeginSegment() {
        previous = segment == 0 ? (loop ? last : 0) : segment - 1;
        start = segment;
        end = segment == last ? (loop ? 0 : last) : segment + 1;
        next = end == last ? (loop ? 0 : last) : end + 1;
        stepCount = slices + 1;
        step = 1;
    }

    std::vector<T> nodes;
    VromiToVector3<T> toVector3;
    int slices;
    bool loop;
    bool started = false;
    bool finished = false;
    int last = 0;
    int segment = 0;
    int previous = 0, start = 0, end = 0, next = 0;
    int stepCount = 0;
    int step = 0;
};

}  // namespace game
