#pragma once
// Shader text written once for both GL dialects: the header (version line, precision, feature
// defines) is chosen when compiling, so the desktop compiles GLSL 3.30 core and the phone and
// the browser compile GLSL ES 3.00 from the same body.
#include <string>

namespace bh::gl {

enum class ShaderStage { Vertex, Fragment };
enum class ShaderDialect { Glsl330, Essl300 };

// The complete source: version line and precision for the dialect, then `defines`
// ("#define LIT\n"), then the body.
std::string ComposeShader(ShaderDialect dialect, ShaderStage stage, const std::string& defines,
                          const char* body);

// Sky colour by view height, for the sky pass and the fog of the mesh shader (appended to
// their defines).
extern const char* const kSkyShared;
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

// Attribute locations shared by the shaders and the vertex layouts.
constexpr unsigned kAttrPosition = 0;
constexpr unsigned kAttrNormal = 1;
constexpr unsigned kAttrUv = 2;
constexpr unsigned kAttrModel = 3;  // four columns: 3..6
constexpr unsigned kAttrColor = 7;
constexpr unsigned kAttrUvRect = 8;
constexpr unsigned kAttrVertexColor = 9;
constexpr unsigned kAttrEdge = 10;
constexpr unsigned kAttrOutline = 11;

}  // namespace bh::gl
