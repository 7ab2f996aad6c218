# The outside libraries of the browser build: static wasm archives and headers under
# BH_WEB_PREFIX (made by scripts/web/deps.sh). Emscripten's own ports would download them.
set(BH_WEB_PREFIX "$ENV{HOME}/.cache/blockhole-web/prefix" CACHE PATH
    "Where scripts/web/deps.sh installed the wasm libraries")
if(NOT EXISTS "${BH_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "no wasm libraries in ${BH_WEB_PREFIX}; run scripts/web/deps.sh")
endif()

# nlohmann-json reports parse errors by throwing; wasm builds have exceptions off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A coroutine that hands over to another (symmetric transfer) compiles to a tail call; every
# browser with WebGL2 that this game targets runs wasm tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Coroutines come from <experimental/coroutine> here (cmake/web-include/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(bh_deps INTERFACE)
add_library(bh::deps ALIAS bh_deps)
target_include_directories(bh_deps SYSTEM INTERFACE ${CMAKE_CURRENT_LIST_DIR}/web-include
    ${BH_WEB_PREFIX}/include ${BH_WEB_PREFIX}/include/SDL2 ${BH_WEB_PREFIX}/include/bullet
    ${BH_WEB_PREFIX}/include/stb ${BH_WEB_PREFIX}/include/imgui)
set(_bh_web_lib ${BH_WEB_PREFIX}/lib)
target_link_libraries(bh_deps INTERFACE
    ${_bh_web_lib}/libimgui.a ${_bh_web_lib}/libSDL2.a
    ${_bh_web_lib}/libBulletDynamics.a ${_bh_web_lib}/libBulletCollision.a
    ${_bh_web_lib}/libLinearMath.a ${_bh_web_lib}/libsqlite3.a)

# CMake knows no whole-archive link for Emscripten; wasm-ld takes the GNU flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
