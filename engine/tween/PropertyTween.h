#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// The kinds of value a property tween can animate.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color> || std::same_as<T, Quat>;

namespace tween_math {

// Written as a·(1 − t) + b·t so that t = 0 and t = 1 give a and b exactly.
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a * (1.0f - t) + b * t;
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// The shortest arc; the ends are returned as given, not as their slerped approximation.
inline Quat Lerp(const Quat& a, const Quat& b, float t) {
    if (t == 0.0f)
        return a;
    if (t == 1.0f)
        return b;
    return glm::slerp(a, b, t);
}

// The end of a relative tween: the start moved by the offset. A rotation offset turns the start
// about the parent's axes.
template <class T>
T Offset(const T& start, const T& offset) {
    return start + offset;
}
inline Color Offset(const Color& start, const Color& offset) {
    return {start.r + offset.r, start.g + offset.g, start.b + offset.b, start.a + offset.a};
}
inline Quat Offset(const Quat& start, const Quat& offset) {
    return offset * start;
}

// `value` moved on by `count` whole changes from `start` to `end` (Incremental loops).
template <class T>
T Repeat(const T& value, const T& start, const T& end, int count) {
    return value + (end - start) * static_cast<float>(count);
}
inline Color Repeat(const Color& value, const Color& start, const Color& end, int count) {
    const float n = static_cast<float>(count);
    return {value.r + (end.r - start.r) * n, value.g + (end.g - start.g) * n, value.b + (end.b - start.b) * n,
            value.a + (end.a - start.a) * n};
}
inline Quat Repeat(const Quat& value, const Quat& start, const Quat& end, int count) {
    const Quat step = end * glm::inverse(start);
    return glm::angleAxis(glm::angle(step) * static_cast<float>(count), glm::axis(step)) * value;
}

}  // namespace tween_math

// Animates any property from its value at the start to an end value, through a getter and a setter.
// Without a getter it starts from a fixed value (a free value tween).
template <TweenValue T>
class PropertyTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(const TweenTarget& target, Getter getter, Setter setter, const T& end, double duration)
        : Tween(target, duration, kDefaultEase),
          get_(std::move(getter)),
          set_(std::move(setter)),
          goal_(end) {}
    PropertyTween(const TweenTarget& target, const T& from, Setter setter, const T& end, double duration)
        : Tween(target, duration, kDefaultEase), set_(std::move(setter)), start_(from), goal_(end) {}

protected:
    void Begin() override {
        if (get_)
            start_ = get_();
        end_ = relative() ? tween_math::Offset(start_, goal_) : goal_;
    }

    void Render(int loop, double fraction) override {
        const T value = tween_math::Lerp(start_, end_, Progress(loop, fraction));
        const int increments = Increments(loop);
        set_(increments == 0 ? value : tween_math::Repeat(value, start_, end_, increments));
    }

    const T& start() const { return start_; }
    const Setter& setter() const { return set_; }

private:
    Getter get_;
    Setter set_;
    T start_{};
    T goal_;  ///< the end value, or the offset from the start when relative
    T end_{};
};

}  // namespace engine
