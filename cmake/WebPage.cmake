# The browser build's page: blockhole.js and .wasm, the packed content (blockhole.data) and
# the page files of app/web, all in the build folder, ready to serve.
set_target_properties(blockhole PROPERTIES SUFFIX ".js")
target_link_options(blockhole PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=FS
    # Only a browser page runs it: no code for Node or workers in blockhole.js.
    -sENVIRONMENT=web
    # SDL's audio for the browser calls two of emscripten's own JavaScript helpers by name;
    # emscripten's SDL port would pull them in, our own SDL build must ask for them (listed in
    # a file: their names start with a dollar sign, which no build tool passes on unharmed).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-js-helpers.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")

# The fonts, cut to the characters the language records use, packed where the desktop reads
# Debian's (engine/text/FontLibrary.cpp), so the font code is the same on both.
set(BH_WEB_FONTS
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
    /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
file(GLOB BH_WEB_LANGUAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/LanguageData/*.json)
set(_bh_font_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(_bh_font_outputs "")
foreach(font ${BH_WEB_FONTS})
    get_filename_component(name ${font} NAME)
    list(APPEND _bh_font_outputs ${_bh_font_dir}/${name})
    target_link_options(blockhole PRIVATE "SHELL:--preload-file ${_bh_font_dir}/${name}@${font}")
endforeach()
add_custom_command(OUTPUT ${_bh_font_outputs}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web/subset_fonts.py
            ${CMAKE_SOURCE_DIR}/assets ${_bh_font_dir} ${BH_WEB_FONTS}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web/subset_fonts.py ${BH_WEB_LANGUAGES} ${BH_WEB_FONTS}
    COMMENT "Cutting the fonts to the characters of the language records")
add_custom_target(blockhole_web_fonts DEPENDS ${_bh_font_outputs})
add_dependencies(blockhole blockhole_web_fonts)
# Content changes must repack the data: the link depends on every packed file.
file(GLOB_RECURSE BH_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET blockhole APPEND PROPERTY LINK_DEPENDS ${BH_WEB_ASSETS} ${_bh_font_outputs})

# The site as it is served (build-web/site/): the page files of app/web and the program under
# hashed names, each with its compressed copies, and a service worker whose version covers
# every file it keeps (scripts/web/package.py). Laid out anew on every build, so a page edit
# reaches it without relinking anything.
add_custom_target(blockhole_web_page ALL
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web/package.py
            $<TARGET_FILE_DIR:blockhole> ${CMAKE_SOURCE_DIR}/app/web
            $<TARGET_FILE_DIR:blockhole>/site
    VERBATIM)
add_dependencies(blockhole_web_page blockhole)
