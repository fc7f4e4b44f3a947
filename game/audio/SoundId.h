#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

// The game's sound effects.
enum class SoundId {
    Chop,           ///< an axe stroke lands in a tree
    StoneHit,       ///< a pickaxe stroke lands on a stone
    Unload,         ///< a villager drops its load at a reserve
    Coin,           ///< money comes in
    BuildStart,     ///< a construction takes its price
    BuildComplete,  ///< a construction is done
    Button,         ///< an interface element is pressed
};

inline constexpr std::size_t kSoundCount = 7;

// The names content files use.
inline constexpr std::array<std::string_view, kSoundCount> kSoundNames = {
    "chop", "stoneHit", "unload", "coin", "buildStart", "buildComplete", "button"};

inline std::string_view SoundName(SoundId id) {
    return kSoundNames[static_cast<std::size_t>(id)];
}

inline std::optional<SoundId> SoundByName(std::string_view name) {
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        if (kSoundNames[i] == name)
            return static_cast<SoundId>(i);
    }
    return std::nullopt;
}

}  // namespace game
