#pragma once
// Shader text written once for both GL dialects: the header (version line, precision, feature
// defines) is chosen when compiling, so the desktop compiles GLSL 3.30 core and the phone and
// the browser compile GLSL ES 3.00 from the same body.
#include <string>

namespace bh::gl {

enum class ShaderStage { Vertex, Fragment };
enum class ShaderDialect { Glsl330, Essl300 };

// The complete source: version line and precision for the dialect, the attribute locations
// of kAttributeLocations as macros, then `defines` ("#define LIT\n"), then the body.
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

// Attribute locations of the mesh and shadow shaders' vertices and instances.
constexpr unsigned kAttrPosition = 0;
constexpr unsigned kAttrNormal = 1;
constexpr unsigned kAttrUv = 2;
constexpr unsigned kAttrModel = 3;  // four columns: 3..6
constexpr unsigned kAttrColor = 7;
constexpr unsigned kAttrUvRect = 8;
constexpr unsigned kAttrVertexColor = 9;
constexpr unsigned kAttrEdge = 10;
constexpr unsigned kAttrOutline = 11;
// The interface's vertices have a layout of their own.
constexpr unsigned kAttrUiPosition = 0;
constexpr unsigned kAttrUiUv = 1;
constexpr unsigned kAttrUiColor = 2;

// The one table of attribute locations: the vertex layouts use the constants above, and the
// shaders name each location by its macro (layout(location = ATTR_POSITION)), which
// ComposeShader defines from this table. GLSL 3.30 and ES 3.00 want a plain number there,
// hence a macro for each model column.
struct AttributeLocation {
    const char* macro;
    unsigned location;
};
inline constexpr AttributeLocation kAttributeLocations[] = {
    {"ATTR_POSITION", kAttrPosition},
    {"ATTR_NORMAL", kAttrNormal},
    {"ATTR_UV", kAttrUv},
    {"ATTR_MODEL0", kAttrModel},
    {"ATTR_MODEL1", kAttrModel + 1},
    {"ATTR_MODEL2", kAttrModel + 2},
    {"ATTR_MODEL3", kAttrModel + 3},
    {"ATTR_COLOR", kAttrColor},
    {"ATTR_UV_RECT", kAttrUvRect},
    {"ATTR_VERTEX_COLOR", kAttrVertexColor},
    {"ATTR_EDGE", kAttrEdge},
    {"ATTR_OUTLINE", kAttrOutline},
    {"ATTR_UI_POSITION", kAttrUiPosition},
    {"ATTR_UI_UV", kAttrUiUv},
    {"ATTR_UI_COLOR", kAttrUiColor},
};

}  // namespace bh::gl
