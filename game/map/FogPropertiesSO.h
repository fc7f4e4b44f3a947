#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GlobalParameters;
class JsonField;
}  // namespace engine

namespace game {

// How the war fog looks beyond the fire's reach: editor data the renderer reads through ten global
// parameters. Eight come from this asset; the fireplace writes the centre and the radius.
class FogPropertiesSO {
public:
    // The render contract: every fog user reads and writes these names.
    static constexpr const char* kWarFogColor = "_WarFogColor";
    static constexpr const char* kWarFogTex = "_WarFogTex";
    static constexpr const char* kWarFogTexST = "_WarFogTex_ST";
    static constexpr const char* kWarFogActiveCenter = "_WarFogActiveCenter";
    static constexpr const char* kWarFogActiveRadius = "_WarFogActiveRadius";
    static constexpr const char* kWarFogTransSize = "_WarFogTransSize";
    static constexpr const char* kWarFogOutlineStripSize = "_WarFogOutlineStripSize";
    static constexpr const char* kWarFogNoiseTex = "_WarFogNoiseTex";
    static constexpr const char* kWarFogNoiseTexST = "_WarFogNoiseTex_ST";
    static constexpr const char* kWarFogNoiseStrength = "_WarFogNoiseStrength";

    engine::Color FogTintColor;
    std::string FogTexture;             ///< texture name
    float FogTextureScale = 1.0f;       ///< tiling in both directions [> 0]
    float FogTransitionSize = 0.0f;     ///< width of the soft edge, world units [>= 0]
    float FogOutlineStripSize = 0.0f;   ///< width of the glowing strip at the edge [>= 0]
    std::string FogNoiseTexture;        ///< texture name
    float FogNoiseTextureScale = 1.0f;  ///< [> 0]
    float FogNoiseStrength = 0.0f;      ///< how far the noise bends the edge [>= 0]

    // Writes the eight appearance values; the centre and the radius stay the fireplace's.
    void Apply(engine::GlobalParameters& globals) const;

    // {"FogTintColor": [r, g, b(, a)], "FogTexture": "...", "FogTextureScale": 0.05, ...}; every
    // member is required. Throws engine::ContentError naming the bad field.
    static FogPropertiesSO FromJson(const engine::JsonField& json);
};

}  // namespace game
