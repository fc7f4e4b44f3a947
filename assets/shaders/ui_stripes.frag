// Stripes over an interface image: bands of _StripeColor2 on _StripeColor1 cross the image on
// the diagonal and travel along it. _StripeCount bands fit across the image (across its shorter
// side for a shape drawn from its outline), each band _StripeWidth of its period wide, moving
// _StripeSpeed periods a second. The image's own coverage (an icon's alpha, a shape's outline)
// cuts the stripes, and its colour tints them. Pictures find their place in the sprite from
// _SpriteRectPosition and _SpriteRectSize (shares of the atlas); shapes, which have no picture,
// follow their element. A plain colour, with neither, shows _StripeColor1 alone.
uniform sampler2D uAtlas;
uniform float uFramebufferHeight;
uniform float uTime;
uniform vec4 _SpriteRectPosition;
uniform vec4 _SpriteRectSize;
uniform vec4 _StripeColor1;
uniform vec4 _StripeColor2;
uniform float _StripeCount;
uniform float _StripeWidth;
uniform float _StripeSpeed;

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

    vec4 texel = texture(uAtlas, vUv);
    float coverage = 1.0;
    vec2 place = vec2(0.0);
    bool striped = true;
    if (vMode.x < 1.5) {
        coverage = texel.a;
        striped = _SpriteRectSize.x > 0.0 && _SpriteRectSize.y > 0.0;
        if (striped)
            place = (vUv - _SpriteRectPosition.xy) / _SpriteRectSize.xy;
    } else {
        float d = RoundedBox(vLocal, vShape.xy, vShape.z);
        if (vMode.x > 2.5)
            d = abs(d + vMode.y * 0.5) - vMode.y * 0.5;
        float edge = max(vShape.w, fwidth(d) * 0.75);
        coverage = 1.0 - smoothstep(-edge, edge, d);
        place = vLocal / max(2.0 * min(vShape.x, vShape.y), 0.001);
    }

    float along = ((place.x + place.y) * 0.5 - uTime * _StripeSpeed / max(_StripeCount, 0.001)) * _StripeCount;
    float phase = fract(along);
    float blur = max(fwidth(along), 0.001);
    float band = striped ? smoothstep(0.0, blur, phase) * (1.0 - smoothstep(_StripeWidth - blur, _StripeWidth, phase))
                         : 0.0;
    vec4 color = mix(_StripeColor1, _StripeColor2, band) * vColor;
    color.a *= coverage;
    if (color.a <= 0.0)
        discard;
    fragColor = color;
}
