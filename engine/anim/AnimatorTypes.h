#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Names a parameter, a state or a clip event by a 32-bit FNV-1a hash of its name. Game code
// computes the ids it uses once (`static constexpr AnimatorId kVelocity{"Velocity"}`) and every
// look-up after that compares integers. The same name gives the same id in every controller, so an
// id works on any skin's animator.
class AnimatorId {
public:
    constexpr AnimatorId() = default;
    constexpr explicit AnimatorId(std::string_view name) : value_(Hash(name)) {}

    constexpr std::uint32_t value() const { return value_; }
    constexpr bool operator==(const AnimatorId&) const = default;

private:
    static constexpr std::uint32_t Hash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return hash;
    }

    std::uint32_t value_ = 0;
};

enum class AnimatorParameterType : std::uint8_t { Bool, Int, Float, Trigger };

// The value of one parameter. Which field counts follows the parameter's type; the others stay 0.
struct AnimatorValue {
    float number = 0.0f;       ///< Float
    std::int32_t integer = 0;  ///< Int
    bool flag = false;         ///< Bool; Trigger: set and not yet consumed
};

// Which clock drives an animator or a clip player.
enum class AnimatorUpdateMode : std::uint8_t {
    Scaled,    ///< game time: stands still while the time scale is 0
    Unscaled,  ///< real time: plays on during a pause (interface, transition screen)
};

// A named moment of a state's pass, raised every time the state's time passes it.
struct AnimatorClipEvent {
    std::string name;
    AnimatorId id;
    float normalizedTime = 0.0f;  ///< [0, 1] fraction of one pass
};

// A snapshot of the state an animator plays, as state behaviours, listeners and the renderer see it.
struct AnimatorStateInfo {
    std::string_view name;  ///< lives as long as the animator's controller
    AnimatorId id;
    // Passes played so far plus the fraction of the current one: 2.25 is a quarter into the third
    // loop. It keeps growing past 1 in a state that does not loop, too; such a state holds its last
    // pose meanwhile.
    double normalizedTime = 0.0;  ///< [>= 0]
    float clipLength = 0.0f;      ///< [> 0] seconds of one pass at speed 1
    // Seconds one pass takes at the state's current speed (speed × multiplier; the animator's own
    // speed is not counted); infinite while that speed is 0.
    float length = 0.0f;           ///< [> 0]
    float speed = 1.0f;            ///< [>= 0] the state's constant speed
    float speedMultiplier = 1.0f;  ///< [>= 0] the value of its multiplier parameter, 1 without one
    bool loop = false;

    bool IsName(std::string_view other) const { return name == other; }
};

}  // namespace engine
