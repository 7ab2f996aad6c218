function(bh_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # GCC 12 reports impossible overlaps inside std::string concatenation at -O2
    # (-Wrestrict false positives, fixed in GCC 13); they say nothing about our code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()
