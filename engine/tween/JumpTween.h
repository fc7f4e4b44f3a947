#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Moves a position to an end position in one or more hops: the straight line from start to end,
// raised on +Y by a parabola per hop. Every hop lands on the line, the last one on the end itself.
class JumpTween final : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    JumpTween(const TweenTarget& target, Getter getter, Setter setter, const Vec3& end, float power,
              int jumps, double duration);

protected:
    void Begin() override;
    void Render(int loop, double fraction) override;

private:
    Getter get_;
    Setter set_;
    Vec3 goal_;  ///< the end, or the offset from the start when relative
    Vec3 start_{0.0f};
    Vec3 end_{0.0f};
    float power_;  ///< height of each hop's top above the line [any; negative dips]
    int jumps_;    ///< hops [>= 1]
};

}  // namespace engine
