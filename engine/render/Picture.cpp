#include "engine/render/Picture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/render/RenderError.h"

namespace engine {

Picture::Pixel Picture::At(int x, int y) const {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

void Picture::WritePng(const std::filesystem::path& path) const {
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        throw RenderError("cannot write the picture " + path.string());
    }
}

}  // namespace engine
