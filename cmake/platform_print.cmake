# The print surface's back end for this platform: Cairo draws, fontconfig finds
# fonts, CUPS spools. Everything above the surface is platform-free.
file(GLOB platform_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/support/print/cairo/*.cpp)
if(platform_sources)
    pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET
        cairo cairo-pdf cairo-ps cairo-ft fontconfig freetype2)
    # libcups ships no pkg-config file on every distribution.
    find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
    find_library(CUPS_LIBRARY cups REQUIRED)
    add_library(lw_print_platform STATIC ${platform_sources})
    target_include_directories(lw_print_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_include_directories(lw_print_platform PRIVATE ${CUPS_INCLUDE_DIR})
    target_link_libraries(lw_print_platform PUBLIC lw_support PkgConfig::CAIRO ${CUPS_LIBRARY})
else()
    add_library(lw_print_platform INTERFACE)
endif()
