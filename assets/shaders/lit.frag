// Sun, soft sky and ground fill, the fire's warm glow near the fog's centre, and the war fog:
// beyond the fire's reach the world fades to a cool blue-grey behind a soft, glowing, wavering edge.
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vEmission;
in float vRim;

uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFireGlow;
uniform float uFogDim;
uniform float uUnlit;  // 1 for blob shadows: colour as given, faded out in the fog

uniform vec4 _WarFogColor;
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
    vec3 normal = normalize(vNormal);
    float sun = max(dot(normal, uTowardSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);

    float reach = length(vWorld.xz - _WarFogActiveCenter.xz);
    float radius = max(_WarFogActiveRadius, 0.001);
    float warmth = clamp(1.0 - reach / radius, 0.0, 1.0);
    // A broad warm wash over the lit ring and a hot spot round the fire itself, the same few
    // metres across however far the fire reaches.
    float hot = exp(-reach * reach / 30.0);
    vec3 light = ambient + uSunColor * sun + uFireGlow * (warmth * warmth + 2.5 * hot);
    vec3 lit = mix(vColor.rgb * light, vColor.rgb, max(uUnlit, vEmission));
    // A picked-out object glows warm, most on the faces that turn away from the sky.
    lit += vec3(1.0, 0.84, 0.5) * vRim * (0.12 + 0.2 * (1.0 - abs(normal.y)));

    // The wavering edge needs the noise only in the band it can reach; well inside the fire or
    // deep in the fog the answer is known, which spares most of the screen the noise.
    float halfWidth = max(_WarFogTransSize * 0.5, 0.001);
    float band = abs(_WarFogNoiseStrength) + halfWidth + max(_WarFogOutlineStripSize, 0.0);
    float fog = reach > radius ? 1.0 : 0.0;
    float strip = 0.0;
    if (abs(reach - radius) < band) {
        vec2 noiseAt = vWorld.xz * _WarFogNoiseTex_ST.xy + _WarFogNoiseTex_ST.zw;
        float edge = radius + (Noise(noiseAt) - 0.5) * 2.0 * _WarFogNoiseStrength;
        fog = smoothstep(edge - halfWidth, edge + halfWidth, reach);
        strip = _WarFogOutlineStripSize > 0.0
                    ? 1.0 - smoothstep(0.0, _WarFogOutlineStripSize, abs(reach - edge))
                    : 0.0;
    }

    // Fogged shapes keep a trace of their relief so the hidden forest still reads as a forest;
    // the fog stays dimmer than the firelight, so the eye goes to the lit village.
    vec3 fogged = _WarFogColor.rgb * uFogDim * (0.85 + 0.25 * sun);
    vec3 color = mix(lit, fogged, fog) + vec3(1.0, 0.92, 0.78) * strip * 0.22;
    float alpha = vColor.a * mix(1.0, 1.0 - fog, uUnlit);
    fragColor = vec4(color, alpha);
}
