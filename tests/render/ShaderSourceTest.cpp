// The shaders and the vertex layouts read their attribute locations from one table: every
// vertex input names its location by the table's macro, and the composed source defines each
// macro with the table's number.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/render/gl/GlShaders.h"

namespace bh::test {
namespace {

using gl::kAttributeLocations;

struct VertexShader {
    const char* name;
    const char* body;
};

const VertexShader kVertexShaders[] = {
    {"mesh", gl::kMeshVertexShader},
    {"shadow", gl::kShadowVertexShader},
    {"ui", gl::kUiVertexShader},
    {"sky", gl::kSkyVertexShader},
};

std::map<std::string, unsigned> Table() {
    std::map<std::string, unsigned> t;
    for (const gl::AttributeLocation& a : kAttributeLocations) t[a.macro] = a.location;
    return t;
}

}  // namespace

TEST(ShaderSourceTest, EveryVertexInputTakesItsLocationFromTheTable) {
    const std::map<std::string, unsigned> table = Table();
    ASSERT_EQ(table.size(), std::size(kAttributeLocations)) << "a macro stands twice";
    const std::regex input(R"(layout\(location\s*=\s*([A-Za-z0-9_]+)\)\s*in\s)");
    for (const VertexShader& shader : kVertexShaders) {
        SCOPED_TRACE(shader.name);
        const std::string body = shader.body;
        std::set<unsigned> used;
        for (auto it = std::sregex_iterator(body.begin(), body.end(), input);
             it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            auto found = table.find(name);
            ASSERT_NE(found, table.end()) << "location '" << name << "' is not from the table";
            EXPECT_TRUE(used.insert(found->second).second)
                << name << " shares its location with another input";
        }
    }
}

TEST(ShaderSourceTest, ComposedSourceDefinesEveryLocationOfTheTable) {
    for (const gl::ShaderDialect dialect :
         {gl::ShaderDialect::Glsl330, gl::ShaderDialect::Essl300}) {
        const std::string s =
            gl::ComposeShader(dialect, gl::ShaderStage::Vertex, "#define LIT\n", "void main() {}");
        for (const gl::AttributeLocation& a : kAttributeLocations) {
            const std::string line =
                "#define " + std::string(a.macro) + " " + std::to_string(a.location) + "\n";
            EXPECT_NE(s.find(line), std::string::npos) << line;
            EXPECT_LT(s.find(line), s.find("void main")) << "defined after the body";
        }
        // The version line stays first, as GLSL requires.
        EXPECT_EQ(s.rfind("#version", 0), 0u);
    }
}

}  // namespace bh::test
