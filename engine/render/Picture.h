#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// An RGBA8 picture, rows from the top, as a screenshot reads.
struct Picture {
    using Pixel = std::array<std::uint8_t, 4>;

    int width = 0;                   ///< [>= 0]
    int height = 0;                  ///< [>= 0]
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes

    // x, y from the top-left corner [0 <= x < width, 0 <= y < height].
    Pixel At(int x, int y) const;
    // Throws RenderError when the file cannot be written.
    void WritePng(const std::filesystem::path& path) const;
    // Any PNG, whatever its colour type, as RGBA8. Throws RenderError when it cannot be read.
    static Picture ReadPng(const std::filesystem::path& path);
};

}  // namespace engine
