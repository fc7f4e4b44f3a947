// The interface's quads. vMode.x says what a quad is: 0 a picture from the atlas (icons, plain
// colours), 1 a glyph kept as a distance field, 2 a rounded box measured from its outline (vShape:
// half size, corner radius, softness), 3 a ring of thickness vMode.y. Clip and hole rectangles are
// framebuffer pixels, y down.
// A software rasteriser works through every branch of a shader for every pixel, taken or not, so
// besides this program for every kind of quad (world-space labels) the screen's quads are drawn by
// one program per kind, this file compiled with one of KIND_PLAIN (a flat colour, no texture),
// KIND_PICTURE, KIND_GLYPH or KIND_SHAPE (boxes and rings) defined: each pays only for its own
// work. UNCLIPPED leaves out the clip and hole tests, for quads that lie wholly inside their clip.
uniform sampler2D uAtlas;
uniform float uFramebufferHeight;

in vec2 vUv;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec2 vMode;
flat in vec4 vClip;
flat in vec4 vHole;
in vec4 vColor;

out vec4 fragColor;

float RoundedBox(vec2 p, vec2 half_size, float radius) {
    vec2 q = abs(p) - half_size + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float GlyphCoverage(float distance) {
    float width = max(fwidth(distance) * 0.7, 0.001);
    return smoothstep(0.5 - width, 0.5 + width, distance);
}

float ShapeCoverage() {
    float d = RoundedBox(vLocal, vShape.xy, vShape.z);
    if (vMode.x > 2.5)
        d = abs(d + vMode.y * 0.5) - vMode.y * 0.5;
    float edge = max(vShape.w, fwidth(d) * 0.75);
    return 1.0 - smoothstep(-edge, edge, d);
}

void main() {
#ifndef UNCLIPPED
    vec2 pixel = vec2(gl_FragCoord.x, uFramebufferHeight - gl_FragCoord.y);
    if (pixel.x < vClip.x || pixel.y < vClip.y || pixel.x >= vClip.z || pixel.y >= vClip.w)
        discard;
    if (pixel.x >= vHole.x && pixel.y >= vHole.y && pixel.x < vHole.z && pixel.y < vHole.w)
        discard;
#endif

#if defined(KIND_PLAIN)
    // The atlas' white patch times the colour is the colour itself.
    fragColor = vColor;
#else
    vec4 color = vColor;
#if defined(KIND_PICTURE)
    color *= texture(uAtlas, vUv);
#elif defined(KIND_GLYPH)
    color.a *= GlyphCoverage(texture(uAtlas, vUv).a);
#elif defined(KIND_SHAPE)
    color.a *= ShapeCoverage();
#else
    // One fetch for every kind: both branches' fetches would run otherwise.
    vec4 texel = texture(uAtlas, vUv);
    if (vMode.x < 0.5)
        color *= texel;
    else if (vMode.x < 1.5)
        color.a *= GlyphCoverage(texel.a);
    else
        color.a *= ShapeCoverage();
#endif
    if (color.a <= 0.0)
        discard;
    fragColor = color;
#endif
}
