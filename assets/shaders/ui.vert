// Interface quads: screen pixels (y down) through an orthographic matrix, or world positions of a
// world-space canvas through the camera. No #version line: the loader puts the right header first.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aMode;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec4 aHole;
layout(location = 7) in vec4 aColor;

uniform mat4 uTransform;

out vec2 vUv;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec2 vMode;
flat out vec4 vClip;
flat out vec4 vHole;
out vec4 vColor;

void main() {
    vUv = aUv;
    vLocal = aLocal;
    vShape = aShape;
    vMode = aMode;
    vClip = aClip;
    vHole = aHole;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
