// Flat-shaded low-poly meshes, one instance per object. No #version line: the loader puts the
// desktop or the ES header first.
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

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vEmission;
out float vRim;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Our objects scale about evenly, so the model's own rotation turns normals well enough.
    vNormal = mat3(model) * aNormal;
    vColor = aColor * aTint;
    vEmission = aEmission.x;
    vRim = aEmission.y;
    gl_Position = uViewProjection * world;
}
