// One program for the whole interface, so a screen of it is one draw call. vMode.x says what a
// quad is: 0 a picture from the atlas (icons, plain colours), 1 a glyph kept as a distance field,
// 2 a rounded box measured from its outline (vShape: half size, corner radius, softness), 3 a
// ring of thickness vMode.y. Clip and hole rectangles are framebuffer pixels, y down.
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

void main() {
    vec2 pixel = vec2(gl_FragCoord.x, uFramebufferHeight - gl_FragCoord.y);
    if (pixel.x < vClip.x || pixel.y < vClip.y || pixel.x >= vClip.z || pixel.y >= vClip.w)
        discard;
    if (pixel.x >= vHole.x && pixel.y >= vHole.y && pixel.x < vHole.z && pixel.y < vHole.w)
        discard;

    // One fetch for every kind: a software rasteriser runs both branches' fetches otherwise.
    vec4 texel = texture(uAtlas, vUv);
    vec4 color = vColor;
    if (vMode.x < 0.5) {
        color *= texel;
    } else if (vMode.x < 1.5) {
        float distance = texel.a;
        float width = max(fwidth(distance) * 0.7, 0.001);
        color.a *= smoothstep(0.5 - width, 0.5 + width, distance);
    } else {
        float d = RoundedBox(vLocal, vShape.xy, vShape.z);
        if (vMode.x > 2.5)
            d = abs(d + vMode.y * 0.5) - vMode.y * 0.5;
        float edge = max(vShape.w, fwidth(d) * 0.75);
        color.a *= 1.0 - smoothstep(-edge, edge, d);
    }
    if (color.a <= 0.0)
        discard;
    fragColor = color;
}
