#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/GlobalParameters.h"

namespace engine {

class ShaderProgram;

// One parameter into the uniform at `location` of the program in use; a location of -1 (a
// uniform the program does not have) is skipped.
void UploadParameter(int location, const GlobalParameters::Value& value);

// The global shader parameters as uniforms of the same name: floats as `float`, vectors and
// colours as `vec4`. Textures are named, not bound, until the game ships images. Values the game
// has not set fall back to the defaults here, so a scene without a fire is clear, not all fog.
class ShaderGlobals {
public:
    ShaderGlobals();

    // Uploads into `program` (which must be in use) when the values or the program changed.
    void Apply(const GlobalParameters& globals, const ShaderProgram& program);

    // What the shaders see for `name` this frame: the game's value, else the default.
    const GlobalParameters::Value* Find(const GlobalParameters& globals, std::string_view name) const;

private:
    GlobalParameters defaults_;
    unsigned uploadedVersion_ = ~0u;
    const ShaderProgram* uploadedProgram_ = nullptr;
};

}  // namespace engine
