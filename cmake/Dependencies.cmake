# Every outside library comes from Debian's packages; nothing is vendored.
if(EMSCRIPTEN)
    # The browser build links the same libraries built for wasm from Debian's sources by
    # scripts/web/deps.sh, in a cache outside the tree.
    include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
    return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
# tinygltf reads the mesh files. Debian also ships it as a shared library, but we compile
# its implementation into the engine (engine/render/detail/TinyGltf.cpp) with image loading
# and file access switched off, so only the header is needed.
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)

add_library(bh_deps INTERFACE)
add_library(bh::deps ALIAS bh_deps)
target_link_libraries(bh_deps INTERFACE
    PkgConfig::SDL2 PkgConfig::BULLET PkgConfig::STB PkgConfig::IMGUI
    OpenGL::GL SQLite::SQLite3 nlohmann_json::nlohmann_json Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(bh_deps SYSTEM INTERFACE ${TINYGLTF_INCLUDE_DIR})
