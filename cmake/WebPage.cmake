# The browser build's page: blockhole.js and .wasm, the packed content (blockhole.data) and
# the page files of app/web, all in the build folder, ready to serve.
set_target_properties(blockhole PROPERTIES SUFFIX ".js")
target_link_options(blockhole PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=FS,callMain
    -sINVOKE_RUN=0
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
