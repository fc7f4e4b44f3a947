// The fire's warm glow near the fog's centre, and the war fog: beyond the fire's reach the world
// fades to a cool blue-grey behind a soft, glowing, wavering edge. The face's own light comes
// from the vertex shader.
in vec2 vGround;
in vec3 vBase;
in vec3 vFire;
in vec3 vFogged;
in float vAlpha;

uniform float uUnlit;  // 1 for blob shadows: faded out in the fog

uniform vec4 _WarFogActiveCenter;
uniform float _WarFogActiveRadius;
uniform float _WarFogTransSize;
uniform float _WarFogOutlineStripSize;
uniform vec4 _WarFogNoiseTex_ST;
uniform float _WarFogNoiseStrength;
uniform sampler2D uFogNoise;  // a random value per lattice point, uFogNoiseSize square, repeating
uniform float uFogNoiseSize;

out vec4 fragColor;

// Smooth value noise in [0, 1]. The texture holds a random value per lattice point and repeats;
// sampling it between four points with the weights already smoothed lets its bilinear filter do
// the blend.
float Noise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = p - cell;
    vec2 u = f * f * (3.0 - 2.0 * f);
    return texture(uFogNoise, (cell + u + 0.5) / uFogNoiseSize).r;
}

void main() {
    vec2 fromFire = vGround - _WarFogActiveCenter.xz;
    float reachSquared = dot(fromFire, fromFire);
    float reach = sqrt(reachSquared);
    float radius = max(_WarFogActiveRadius, 0.001);
    float warmth = clamp(1.0 - reach / radius, 0.0, 1.0);
    // A broad warm wash over the lit ring and a hot spot round the fire itself, the same few
    // metres across however far the fire reaches.
    float hot = exp(-reachSquared / 30.0);
    vec3 lit = vBase + vFire * (warmth * warmth + 2.5 * hot);

    // The wavering edge needs the noise only in the band it can reach; well inside the fire or
    // deep in the fog the answer is known, which spares a GPU most of the screen's noise.
    float halfWidth = max(_WarFogTransSize * 0.5, 0.001);
    float band = abs(_WarFogNoiseStrength) + halfWidth + max(_WarFogOutlineStripSize, 0.0);
    float fog = reach > radius ? 1.0 : 0.0;
    float strip = 0.0;
    if (abs(reach - radius) < band) {
        vec2 noiseAt = vGround * _WarFogNoiseTex_ST.xy + _WarFogNoiseTex_ST.zw;
        float edge = radius + (Noise(noiseAt) - 0.5) * 2.0 * _WarFogNoiseStrength;
        fog = smoothstep(edge - halfWidth, edge + halfWidth, reach);
        strip = _WarFogOutlineStripSize > 0.0
                    ? 1.0 - smoothstep(0.0, _WarFogOutlineStripSize, abs(reach - edge))
                    : 0.0;
    }

    vec3 color = mix(lit, vFogged, fog) + vec3(1.0, 0.92, 0.78) * strip * 0.22;
    float alpha = vAlpha * mix(1.0, 1.0 - fog, uUnlit);
    fragColor = vec4(color, alpha);
}
