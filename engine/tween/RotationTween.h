#pragma once

#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/PropertyTween.h"

namespace engine {

// A rotation given in Euler degrees. To an absolute rotation it takes the shortest arc; a relative
// one turns by the angles themselves, about the parent's axes, so (0, 720, 0) spins twice.
class RotationTween final : public PropertyTween<Quat> {
public:
    RotationTween(const TweenTarget& target, Getter getter, Setter setter, const Vec3& degrees,
                  double duration)
        : PropertyTween<Quat>(target, std::move(getter), std::move(setter), EulerDegrees(degrees), duration),
          degrees_(degrees) {}

protected:
    void Render(int loop, double fraction) override {
        if (!relative()) {
            PropertyTween<Quat>::Render(loop, fraction);
            return;
        }
        const float turns = Progress(loop, fraction) + static_cast<float>(Increments(loop));
        setter()(EulerDegrees(degrees_ * turns) * start());
    }

private:
    Vec3 degrees_;
};

}  // namespace engine
