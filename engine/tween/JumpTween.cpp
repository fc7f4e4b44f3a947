/*
 * Moves a position along a straight line and lifts it by one parabola per hop; Begin fixes the
 * line's ends, and Render derives each position from them and the progress alone.
 */
#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tween/PropertyTween.h"

namespace engine {

JumpTween::JumpTween(const TweenTarget& target, Getter getter, Setter setter, const Vec3& end, float power,
                     int jumps, double duration)
    : Tween(target, duration, kDefaultEase),
      get_(std::move(getter)),
      set_(std::move(setter)),
      goal_(end),
      power_(power),
      jumps_(std::max(jumps, 1)) {}

void JumpTween::Begin() {
    start_ = get_();
    end_ = relative() ? start_ + goal_ : goal_;
}

void JumpTween::Render(int loop, double fraction) {
    const float progress = Progress(loop, fraction);
    Vec3 position = tween_math::Lerp(start_, end_, progress);
    // Shifts the line by whole start-to-end changes in incremental loops.
    if (const int increments = Increments(loop))
        position = tween_math::Repeat(position, start_, end_, increments);
    // At the end the hop count is whole, the parabola is 0 and the line is the end exactly.
    const float hops = progress * static_cast<float>(jumps_);
    const float along = hops - std::floor(hops);
    // The factor 4 makes the top equal power_: with two jumps, progress 0.25 gives along = 0.5 and
    // 4 * 0.5 * 0.5 = 1.
    position.y += power_ * 4.0f * along * (1.0f - along);
    set_(position);
}

}  // namespace engine
