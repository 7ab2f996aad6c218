/*
 * Holds the GLSL for meshes, sky, shadow casters and interface, and joins the pieces into complete
 * shaders. The bodies have no version line and name their attribute locations by macro, so they
 * compile only behind the header that ComposeShader writes. The mesh and sky fragment shaders call
 * SkyAt without declaring it, so kSkyShared must be placed ahead of them. Defining LIT adds
 * lighting, shadows, bevels and outlines to the mesh pair, and both of its stages need the same
 * setting because their inputs and outputs must match.
 */
#include "engine/render/gl/GlShaders.h"

namespace bh::gl {

// Builds the text in the order GLSL needs: the version line first, then precision, the location
// macros, the caller's defines and the body. An entry with macro ATTR_UV and location 2 would
// become "#define ATTR_UV 2", so the macros must precede the layout lines that use them.
std::string ComposeShader(ShaderDialect dialect, ShaderStage stage, const std::string& defines,
                          const char* body) {
    std::string s;
    if (dialect == ShaderDialect::Essl300) {
        s = "#version 300 es\n";
        // ES fragment shaders have no default float precision, so one must be stated. Mediump may
        // be too coarse for world positions, which is why the bodies mark those highp.
        s += stage == ShaderStage::Vertex ? "precision highp float;\n"
                                          : "precision mediump float;\n";
    } else {
        s = "#version 330 core\n";
    }
    for (const AttributeLocation& a : kAttributeLocations) {
        s += "#define ";
        s += a.macro;
        s += ' ';
        s += std::to_string(a.location);
        s += '\n';
    }
    // The bodies above and below open with a line break, so defines that lack a final one still
    // end their line.
    s += defines;
    s += body;
    return s;
}

// The sky's colour at a height of the view; the sky pass paints it and fog fades toward it,
// so a far cube melts into exactly the colour behind it.
const char* const kSkyShared = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec2 uSky;  // horizon height (fraction of the view), view height in pixels

vec3 SkyAt(float y) {
    float h = uSky.x;
    if (y >= h) return mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 1.0, (y - h) / max(1.0 - h, 1e-3)));
    return mix(uSkyBottom, uSkyHorizon, smoothstep(0.0, 1.0, y / max(h, 1e-3)));
}
)";

// Every drawn thing is an instance: model matrix, colour and texture rectangle per instance;
// the vertex colour multiplies the instance colour.
const char* const kMeshVertexShader = R"(
layout(location = ATTR_POSITION) in vec3 aPosition;
layout(location = ATTR_NORMAL) in vec3 aNormal;
layout(location = ATTR_UV) in vec2 aUv;
layout(location = ATTR_MODEL0) in vec4 aModel0;
layout(location = ATTR_MODEL1) in vec4 aModel1;
layout(location = ATTR_MODEL2) in vec4 aModel2;
layout(location = ATTR_MODEL3) in vec4 aModel3;
layout(location = ATTR_COLOR) in vec4 aColor;
layout(location = ATTR_UV_RECT) in vec4 aUvRect;
layout(location = ATTR_VERTEX_COLOR) in vec4 aVertexColor;
layout(location = ATTR_EDGE) in vec4 aEdge;
layout(location = ATTR_OUTLINE) in vec4 aOutline;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;
out highp vec3 vWorld;
#ifdef LIT
out vec3 vNormal;
out highp vec3 vLocal;
out vec3 vScale;
out vec4 vEdge;
out vec4 vOutline;
out vec3 vNormal0;
out vec3 vNormal1;
out vec3 vNormal2;
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vUv = aUvRect.xy + aUv * aUvRect.zw;
    // A mesh painted per vertex tints the material's colour; made-in-code meshes are white.
    vColor = aColor * aVertexColor;
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#ifdef LIT
    // For a rotation times a scale, the inverse transpose is the same rotation with the
    // scale inverted: dividing by the squared column lengths keeps normals right on
    // stretched cubes without a matrix inverse per vertex.
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 invScale2 = 1.0 / max(scale2, 1e-12);
    vNormal = m * (aNormal * invScale2);
    vLocal = aPosition;
    vScale = sqrt(scale2);
    vEdge = aEdge;
    vOutline = aOutline;
    vNormal0 = m[0] * invScale2.x;
    vNormal1 = m[1] * invScale2.y;
    vNormal2 = m[2] * invScale2.z;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Bevels and outlines assume a mesh spanning -0.5 to 0.5. At local (0.5, 0.45, 0) with scale (2,
// 1, 1), the face distances are (0, 0.05, 0.5), so the nearest edge is 0.55 - 0 - 0.5 = 0.05 away.
// An outline width of 0.1 is solid up to 0.06 and fades out by 0.1. The shadow lookup moves one
// texel along the normal where the surface faces the light and three where it is edge-on; points
// outside the map count as lit. Fog is mixed in last, so it covers highlights and outlines too.
const char* const kMeshFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in highp vec3 vWorld;
uniform highp vec3 uCameraPosition;
uniform vec4 uFog;  // start, 1 / (end - start), on, toward black (additive glows)
#ifdef LIT
in vec3 vNormal;
in highp vec3 vLocal;
in vec3 vScale;
in vec4 vEdge;
in vec4 vOutline;
in vec3 vNormal0;
in vec3 vNormal1;
in vec3 vNormal2;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform highp mat4 uShadowMatrix;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uShadow;  // on, world units per texel, texels a side
#endif
uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

#ifdef LIT
// 3 x 3 comparisons, each filtered by the hardware, soften the edge over a few texels.
float ShadowAt(vec3 n, float facing) {
    if (uShadow.x < 0.5) return 1.0;
    // Pushed off the surface by a texel or two, more where the light grazes it: no acne.
    highp vec3 p = vWorld + n * (uShadow.y * (1.0 + 2.0 * (1.0 - facing)));
    highp vec3 c = (uShadowMatrix * vec4(p, 1.0)).xyz * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    highp float texel = 1.0 / uShadow.z;
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            lit += texture(uShadowMap, vec3(c.xy + vec2(float(x), float(y)) * texel, c.z - 0.0004));
        }
    }
    return lit / 9.0;
}
#endif

void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float highlight = 0.0;
    float band = 0.0;
    if (vEdge.x > 0.0 || vEdge.y > 0.0) {
        // Distances (world units) to the cube's faces along each axis; the face this point
        // lies on is the nearest, the nearest edge the next.
        highp vec3 d = (0.5 - abs(vLocal)) * vScale;
        float dFace = min(d.x, min(d.y, d.z));
        float dFar = max(d.x, max(d.y, d.z));
        float dEdge = d.x + d.y + d.z - dFace - dFar;
        if (vEdge.x > 0.0) {
            // Within the bevel the normal turns toward each neighbouring face, to halfway
            // between the two at the edge itself, as a rounded edge would.
            vec3 side = sign(vLocal);
            vec3 w = 1.0 - smoothstep(vec3(0.0), vec3(vEdge.x), d);
            vec3 local = side * w;
            if (d.x <= dFace) local.x = side.x;
            else if (d.y <= dFace) local.y = side.y;
            else local.z = side.z;
            vec3 bent = normalize(mat3(vNormal0, vNormal1, vNormal2) * local);
            n = gl_FrontFacing ? bent : -bent;
            highlight = (1.0 - smoothstep(0.0, vEdge.x, dEdge)) * 0.22;
        }
        if (vEdge.y > 0.0) band = (1.0 - smoothstep(vEdge.y * 0.6, vEdge.y, dEdge)) * vOutline.a;
    }
    float facing = dot(n, -uLightDirection);
    float diffuse = max(facing, 0.0) * ShadowAt(n, max(facing, 0.0));
    vec3 lit = albedo.rgb * (uAmbient + uLightColor * diffuse) + highlight * uLightColor;
    vec4 color = vec4(mix(lit, vOutline.rgb, band), albedo.a);
#else
    vec4 color = albedo;
#endif
    if (uFog.z > 0.5) {
        float f = smoothstep(0.0, 1.0, (distance(vWorld, uCameraPosition) - uFog.x) * uFog.y);
        vec3 behind = uFog.w > 0.5 ? vec3(0.0) : SkyAt(gl_FragCoord.y / uSky.y);
        color.rgb = mix(color.rgb, behind, f);
    }
    fragColor = color;
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give p as (0, 0), (2, 0) and (0, 2), which
// scale to the corners below. The depth of 1.0 lies on the far plane.
const char* const kSkyVertexShader = R"(
void main() {
    // One triangle that covers the view: (-1, -1), (3, -1), (-1, 3).
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// gl_FragCoord.y counts pixels up from the bottom of the target, so uSky.y must be that target's
// height: row 300 of 600 is height 0.5. Mesh fog computes the same fraction, which is what makes
// the colours meet.
const char* const kSkyFragmentShader = R"(
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vec4(SkyAt(gl_FragCoord.y / uSky.y), 1.0);
}
)";

// Depth only: the light's view of the casters.
const char* const kShadowVertexShader = R"(
layout(location = ATTR_POSITION) in vec3 aPosition;
layout(location = ATTR_MODEL0) in vec4 aModel0;
layout(location = ATTR_MODEL1) in vec4 aModel1;
layout(location = ATTR_MODEL2) in vec4 aModel2;
layout(location = ATTR_MODEL3) in vec4 aModel3;

uniform mat4 uViewProjection;

void main() {
    gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Nothing to output: the shadow framebuffer has no colour attachment, and depth is written without
// the shader's help.
const char* const kShadowFragmentShader = R"(
void main() {}
)";

// Maps pixels to clip space with y growing upward from the bottom edge: on an 800 x 600 screen,
// (400, 150) becomes (0, -0.5). Positions must use the same units as uScreen, which DrawUi sets to
// the size it is given.
const char* const kUiVertexShader = R"(
layout(location = ATTR_UI_POSITION) in vec2 aPosition;
layout(location = ATTR_UI_UV) in vec2 aUv;
layout(location = ATTR_UI_COLOR) in vec4 aColor;

uniform vec2 uScreen;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Commands without a texture sample the white one, so they show their vertex colour alone. Alpha
// is multiplied as well, so either source can make a pixel transparent.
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
