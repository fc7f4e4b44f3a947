/*
 * Loads the look of the war fog from JSON and publishes it as global render parameters. FromJson
 * checks each number's range and each texture's name while reading, so a bad field stops the load
 * before an asset exists. Apply then copies the values out as they stand, without checking them
 * again.
 */
#include "game/map/FogPropertiesSO.h"

#include "engine/core/GlobalParameters.h"
#include "engine/json/JsonColor.h"
#include "engine/json/JsonField.h"

namespace game {
namespace {

std::string TextureName(const engine::JsonField& json) {
    std::string name = json.As<std::string>();
    // A present but empty string would pass the type conversion, so it is rejected here, at the
    // field that holds it.
    if (name.empty())
        json.Fail("must name a texture");
    return name;
}

// Tiling in both directions and no offset, as the renderer's scale-and-translate parameters read.
engine::Vec4 Tiling(float scale) {
    // A scale of 0.05 gives (0.05, 0.05, 0, 0).
    return engine::Vec4(scale, scale, 0.0f, 0.0f);
}

}  // namespace

void FogPropertiesSO::Apply(engine::GlobalParameters& globals) const {
    globals.SetColor(kWarFogColor, FogTintColor);
    globals.SetTexture(kWarFogTex, FogTexture);
    globals.SetVector(kWarFogTexST, Tiling(FogTextureScale));
    globals.SetFloat(kWarFogTransSize, FogTransitionSize);
    globals.SetFloat(kWarFogOutlineStripSize, FogOutlineStripSize);
    globals.SetTexture(kWarFogNoiseTex, FogNoiseTexture);
    globals.SetVector(kWarFogNoiseTexST, Tiling(FogNoiseTextureScale));
    globals.SetFloat(kWarFogNoiseStrength, FogNoiseStrength);
}

FogPropertiesSO FogPropertiesSO::FromJson(const engine::JsonField& json) {
    FogPropertiesSO fog;
    fog.FogTintColor = engine::ReadColor(json["FogTintColor"]);
    fog.FogTexture = TextureName(json["FogTexture"]);
    // Tiling must be strictly positive, whereas the sizes and the noise strength may be zero.
    fog.FogTextureScale = json["FogTextureScale"].Above(0.0f);
    fog.FogTransitionSize = json["FogTransitionSize"].AtLeast(0.0f);
    fog.FogOutlineStripSize = json["FogOutlineStripSize"].AtLeast(0.0f);
    fog.FogNoiseTexture = TextureName(json["FogNoiseTexture"]);
    fog.FogNoiseTextureScale = json["FogNoiseTextureScale"].Above(0.0f);
    fog.FogNoiseStrength = json["FogNoiseStrength"].AtLeast(0.0f);
    return fog;
}

}  // namespace game
