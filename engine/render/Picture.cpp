/*
 * Reads single pixels and saves or loads the picture as PNG through stb, whose implementation is
 * compiled here and so must not be defined in a second source file.
 */
#include "engine/render/Picture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/render/RenderError.h"

namespace engine {

Picture::Pixel Picture::At(int x, int y) const {
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

void Picture::WritePng(const std::filesystem::path& path) const {
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw RenderError("cannot write the picture " + path.string());
    }
}

Picture Picture::ReadPng(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last 4 makes stb expand any colour type to RGBA; channels gets the file's own count.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!pixels)
        throw RenderError("cannot read the picture " + path.string() + ": " + stbi_failure_reason());
    Picture picture{width, height, {}};
    picture.rgba.assign(pixels,
                        pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return picture;
}

}  // namespace engine
