// Flat-shaded low-poly meshes, one instance per object. Every face is flat, so what depends only
// on its normal (sun, sky and ground fill, the picked-out rim, the fogged shade) is worked out
// here once a corner rather than once a pixel; what changes across a face (the fire's warmth,
// the fog's edge) is left to the fragment shader. No #version line: the loader puts the desktop
// or the ES header first.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aEmission;

uniform mat4 uViewProjection;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFireGlow;
uniform float uFogDim;
uniform float uUnlit;  // 1 for blob shadows: colour as given, faded out in the fog
uniform vec4 _WarFogColor;

out vec2 vGround;   // the world position's x and z
out vec3 vBase;     // the face's colour as sun and sky light it
out vec3 vFire;     // what the fire's glow adds to it at full strength
out vec3 vFogged;   // the face's colour deep in the fog
out float vAlpha;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vGround = world.xz;
    // Our objects scale about evenly, so the model's own rotation turns normals well enough.
    vec3 normal = normalize(mat3(model) * aNormal);
    float sun = max(dot(normal, uTowardSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
    vec4 color = aColor * aTint;
    float unlit = max(uUnlit, aEmission.x);
    vBase = mix(color.rgb * (ambient + uSunColor * sun), color.rgb, unlit);
    // A picked-out object glows warm, most on the faces that turn away from the sky.
    vBase += vec3(1.0, 0.84, 0.5) * aEmission.y * (0.12 + 0.2 * (1.0 - abs(normal.y)));
    vFire = color.rgb * uFireGlow * (1.0 - unlit);
    // Fogged shapes keep a trace of their relief so the hidden forest still reads as a forest;
    // the fog stays dimmer than the firelight, so the eye goes to the lit village.
    vFogged = _WarFogColor.rgb * uFogDim * (0.85 + 0.25 * sun);
    vAlpha = color.a;
    gl_Position = uViewProjection * world;
}
