#include "engine/platform/BrowserPage.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace bh::BrowserPage {

void StartFailed(std::string_view kind, std::string_view detail) {
#ifdef __EMSCRIPTEN__
    const std::string k(kind), d(detail);
    EM_ASM(
        {
            if (Module.startFailed) Module.startFailed(UTF8ToString($0), UTF8ToString($1));
        },
        k.c_str(), d.c_str());
#else
    (void)kind;
    (void)detail;
#endif
}

bool CanVibrate() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return typeof navigator.vibrate == 'function' ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

void Vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            const active = navigator.userActivation ? navigator.userActivation.hasBeenActive : true;
            if (active && typeof navigator.vibrate == 'function') navigator.vibrate($0);
        },
        milliseconds);
#else
    (void)milliseconds;
#endif
}

std::string GpuRenderer() {
#ifdef __EMSCRIPTEN__
    // The context the game draws with (emscripten's current one); WebGL's own RENDERER is
    // masked ("WebKit WebGL"), the debug extension's is not, where the browser offers it.
    char name[256] = {};
    EM_ASM(
        {
            const gl = typeof GLctx != 'undefined' ? GLctx : null;
            const ext = gl ? gl.getExtension('WEBGL_debug_renderer_info') : null;
            const text = ext ? String(gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) || "") : "";
            stringToUTF8(text, $0, $1);
        },
        name, sizeof name);
    std::string out = name;
    return out;
#else
    return {};
#endif
}

}  // namespace bh::BrowserPage
