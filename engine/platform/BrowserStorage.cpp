#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace bh::BrowserStorage {

void Sync() {
#ifdef __EMSCRIPTEN__
    // The page counts finished copies in Module.dataSyncs (the browser test waits on it).
    EM_ASM({
        const state = Module.dataSync || (Module.dataSync = {busy : false, again : false});
        if (state.busy) {
            state.again = true;
            return;
        }
        const run = function() {
            state.busy = true;
            state.again = false;
            FS.syncfs(
                false, function(err) {
                    state.busy = false;
                    if (err) console.error('blockhole: saving to IndexedDB failed: ' + err);
                    Module.dataSyncs = (Module.dataSyncs || 0) + 1;
                    if (state.again) run();
                });
        };
        run();
    });
#endif
}

}  // namespace bh::BrowserStorage
