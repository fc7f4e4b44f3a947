/*
 * Feeds named global parameters to a shader program as uniforms, filling in defaults for names the
 * game has not set. Apply remembers the last program and version it uploaded, so an unchanged
 * frame costs one comparison.
 */
#include "engine/render/ShaderGlobals.h"

#include <epoxy/gl.h>

#include "engine/render/ShaderProgram.h"

namespace engine {

void UploadParameter(int location, const GlobalParameters::Value& value) {
    if (location < 0)
        return;
    // The type held picks the GL call; a value of some other type matches no branch and uploads
    // nothing.
    if (const float* number = std::get_if<float>(&value)) {
        glUniform1f(location, *number);
    } else if (const Vec4* vector = std::get_if<Vec4>(&value)) {
        glUniform4f(location, vector->x, vector->y, vector->z, vector->w);
    } else if (const Color* color = std::get_if<Color>(&value)) {
        glUniform4f(location, color->r, color->g, color->b, color->a);
    }
}

ShaderGlobals::ShaderGlobals() {
    // The names are the uniforms' own, since Apply looks each one up in the program by its key.
    defaults_.SetFloat("_WarFogActiveRadius", 1.0e6f);
    defaults_.SetVector("_WarFogActiveCenter", Vec4(0.0f));
    defaults_.SetColor("_WarFogColor", Color{0.62f, 0.68f, 0.77f, 1.0f});
    defaults_.SetFloat("_WarFogTransSize", 4.0f);
    defaults_.SetFloat("_WarFogOutlineStripSize", 0.0f);
    defaults_.SetVector("_WarFogNoiseTex_ST", Vec4(0.08f, 0.08f, 0.0f, 0.0f));
    defaults_.SetFloat("_WarFogNoiseStrength", 0.0f);
}

const GlobalParameters::Value* ShaderGlobals::Find(const GlobalParameters& globals,
                                                   std::string_view name) const {
    // The game's table comes first, so its value wins. The pointer returned leads into the table
    // itself and lasts only as long as that entry.
    for (const GlobalParameters* table : {&globals, &defaults_}) {
        const auto it = table->all().find(name);
        if (it != table->all().end())
            return &it->second;
    }
    return nullptr;
}

void ShaderGlobals::Apply(const GlobalParameters& globals, const ShaderProgram& program) {
    if (uploadedProgram_ == &program && uploadedVersion_ == globals.version())
        return;
    for (const auto& [name, value] : defaults_.all()) {
        // Names the game has set are left to the loop below, so each uniform is written once.
        if (!globals.all().contains(name))
            UploadParameter(program.Uniform(name), value);
    }
    for (const auto& [name, value] : globals.all())
        UploadParameter(program.Uniform(name), value);
    uploadedProgram_ = &program;
    uploadedVersion_ = globals.version();
}

}  // namespace engine
