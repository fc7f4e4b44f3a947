#pragma once

#include <string>
#include <utility>

#include "engine/core/GlobalParameters.h"

namespace engine {

// How an Image is drawn when the interface's shared program is not enough: the fragment shader
// `shader()` (a file of the shader directory, named without its ".frag"), reading `parameters()`
// as uniforms of the same names. Images share a material by pointer; a component that changes the
// values of one image alone gives that image a copy of its own first. An image with a material is
// drawn in a pass of its own, so the rest of the interface keeps batching around it.
class Material {
public:
    explicit Material(std::string shader) : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    // The same kinds of named values as the global shader parameters: floats, vectors, colours.
    GlobalParameters& parameters() { return parameters_; }
    const GlobalParameters& parameters() const { return parameters_; }

private:
    std::string shader_;
    GlobalParameters parameters_;
};

}  // namespace engine
