#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

// The standard easing curves, in their In / Out / InOut forms. Each maps progress t in [0, 1] to
// eased progress, 0 at t = 0 and 1 at t = 1; Back and Elastic leave [0, 1] on the way.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The curve a tween uses unless told otherwise: it leaves fast and settles, which reads as natural.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline constexpr float kBackOvershoot = 1.70158f;  ///< Back swings about 10 % past its end with this
inline constexpr float kElasticPeriod = 0.3f;      ///< In and Out forms
inline constexpr float kElasticInOutPeriod = 0.45f;

// The shape parameters of Back and Elastic; the other curves ignore them.
struct EaseShape {
    float overshoot = kBackOvershoot;  ///< Back: how far it swings past the end [>= 0]
    float amplitude = 1.0f;            ///< Elastic: height of the swings [>= 1; less reads as 1]
    float period = 0.0f;               ///< Elastic: swing length in progress [> 0; 0: the form's default]
};

// A curve of one's own: progress in, eased progress out.
using EaseFunction = std::function<float(float)>;

// Eased progress at t; t below 0 reads as 0 and above 1 as 1, so the ends are exact.
float Evaluate(Ease ease, float t);
float Evaluate(Ease ease, float t, const EaseShape& shape);

// Names as content writes them: "Linear", "InSine", "OutBack", ...
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
