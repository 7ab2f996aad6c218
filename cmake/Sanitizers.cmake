# The sanitizer build (./run-tests --sanitize, docs/sanitizers.md): AddressSanitizer with its
# leak check, and UndefinedBehaviorSanitizer, on every target of the project. Every report
# stops the program (-fno-sanitize-recover). float-cast-overflow is named on its own because
# GCC leaves it out of "undefined": it is the one that sees a number from a content file
# that does not fit the type it is converted to.
option(BLOCKHOLE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(BLOCKHOLE_SANITIZE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        message(FATAL_ERROR "BLOCKHOLE_SANITIZE needs GCC or clang")
    endif()
    set(BH_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow
                          -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${BH_SANITIZE_FLAGS})
    # The engine's own assertions (BH_ASSERT) are on here too, though the build is optimised.
    add_compile_definitions(BH_ASSERTIONS=1)
    add_link_options(${BH_SANITIZE_FLAGS})
endif()
