#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a of the text's bytes: stable across runs, builds and platforms, so a world named
// in content always gets the same seed.
constexpr std::uint32_t TextHash(std::string_view text) {
    constexpr std::uint32_t kOffsetBasis = 2166136261u;
    constexpr std::uint32_t kPrime = 16777619u;
    std::uint32_t hash = kOffsetBasis;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
    return hash;
}

}  // namespace engine
