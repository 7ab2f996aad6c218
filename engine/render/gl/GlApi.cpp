#include "engine/render/gl/GlApi.h"

namespace bh::gl {

#define BH_GL_DEFINE(ret, name, args) ret(APIENTRY* name) args = nullptr;
BH_GL_FUNCTIONS(BH_GL_DEFINE)
#undef BH_GL_DEFINE

bool Load(ProcLoader loader, const char*& missing) {
    missing = nullptr;
#define BH_GL_LOAD(ret, name, args)                                   \
    name = reinterpret_cast<ret(APIENTRY*) args>(loader("gl" #name)); \
    if (!name && !missing) missing = "gl" #name;
    BH_GL_FUNCTIONS(BH_GL_LOAD)
#undef BH_GL_LOAD
    return missing == nullptr;
}

}  // namespace bh::gl
