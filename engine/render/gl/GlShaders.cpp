/*
 * Supplies the GLSL text for meshes and the UI and joins it into complete shader sources. The
 * bodies carry no version line, so they compile only after passing through ComposeShader, which
 * puts the dialect's header and the feature defines in front. Within a pair the two stages meet by
 * the names of their in and out variables. Both mesh stages must therefore be composed with the
 * same LIT setting, or the fragment stage would read a vNormal that the vertex stage never writes.
 */
#include "engine/render/gl/GlShaders.h"

namespace bh::gl {

// GLSL wants #version before everything but comments and white space, so it leads and the defines
// follow. The parts are joined as they are: each define must end in its own newline.
std::string ComposeShader(ShaderDialect dialect, ShaderStage stage, const std::string& defines,
                          const char* body) {
    std::string s;
    if (dialect == ShaderDialect::Essl300) {
        s = "#version 300 es\n";
        // GLSL ES gives fragment shaders no default float precision, so a body with plain floats
        // would not compile there without this line.
        s += stage == ShaderStage::Vertex ? "precision highp float;\n"
                                          : "precision mediump float;\n";
    } else {
        s = "#version 330 core\n";
    }
    s += defines;
    s += body;
    return s;
}

// Every drawn thing is an instance: model matrix, colour and texture rectangle per instance;
// the vertex colour multiplies the instance colour.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvRect;
layout(location = 9) in vec4 aVertexColor;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;
#ifdef LIT
out vec3 vNormal;
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vUv = aUvRect.xy + aUv * aUvRect.zw;
    // A mesh painted per vertex tints the material's colour; made-in-code meshes are white.
    vColor = aColor * aVertexColor;
#ifdef LIT
    // For a rotation times a scale, the inverse transpose is the same rotation with the
    // scale inverted: dividing by the squared column lengths keeps normals right on
    // stretched cubes without a matrix inverse per vertex.
    mat3 m = mat3(model);
    vec3 invScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), 1e-12);
    vNormal = m * (aNormal * invScale2);
#endif
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// The normal is normalised here because the vertex stage leaves it unscaled and interpolation
// changes its length. It is flipped on back faces, so both sides of a surface can be lit.
// uLightDirection points the way the light travels, hence the minus sign, and must have unit
// length since nothing here normalises it. Light changes only the colour, never the alpha.
const char* const kMeshFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
#ifdef LIT
in vec3 vNormal;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    fragColor = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse), albedo.a);
#else
    fragColor = albedo;
#endif
}
)";

// Positions run from 0 to uScreen and are mapped to clip space -1..1: with uScreen.x = 800, x =
// 200 gives 0.25 * 2 - 1 = -0.5. y is not flipped, so 0 is the bottom edge. Neither part of
// uScreen may be zero.
const char* const kUiVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uScreen;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace bh::gl
