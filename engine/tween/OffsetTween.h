#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// A path of offsets around a rest value, such as a punch or a shake: zero at both ends.
template <class P>
concept OffsetPath = requires(const P& path, float progress) {
    { path.At(progress) } -> std::same_as<Vec3>;
};

// Moves a property along an offset path and back to the value it had at the start. Positions and
// scales add the offset; rotations take it as Euler degrees about their own axes.
template <class T, OffsetPath Path>
requires std::same_as<T, Vec3> || std::same_as<T, Quat>
class OffsetTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Linear by default: the path carries its own rhythm, an ease on top would bunch the swings.
    OffsetTween(const TweenTarget& target, Getter getter, Setter setter, Path path, double duration)
        : Tween(target, duration, Ease::Linear),
          get_(std::move(getter)),
          set_(std::move(setter)),
          path_(std::move(path)) {}

protected:
    void Begin() override { rest_ = get_(); }

    void Render(int loop, double fraction) override {
        const float progress = Progress(loop, fraction);
        // The ends are the rest value itself, not the rest plus a zero offset: a punch or a shake
        // leaves the property exactly as it found it.
        set_(progress <= 0.0f || progress >= 1.0f ? rest_ : Displace(rest_, path_.At(progress)));
    }

private:
    static Vec3 Displace(const Vec3& rest, const Vec3& offset) { return rest + offset; }
    static Quat Displace(const Quat& rest, const Vec3& degrees) { return rest * EulerDegrees(degrees); }

    Getter get_;
    Setter set_;
    Path path_;
    T rest_{};
};

}  // namespace engine
