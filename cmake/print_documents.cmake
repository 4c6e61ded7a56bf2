# The documents: a job drawn into pages of our own PDF writer (fonts subset by
# HarfBuzz, pages compressed by libdeflate, the cross-reference table by zlib
# as it is made) in the fonts a font source gives as FreeType faces. They know no platform; PostScript is drawn by Cairo on Linux.
file(GLOB_RECURSE document_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/print/documents/*.cpp)
list(FILTER document_sources EXCLUDE REGEX "/documents/postscript/")

# The sRGB profile of the documents' output intent, from Debian's
# icc-profiles-free (zlib licence), made into a C++ array of its bytes here,
# so that the program carries it on every platform.
set(LW_SRGB_PROFILE /usr/share/color/icc/sRGB.icc CACHE FILEPATH
    "The sRGB ICC profile the PDF documents embed (icc-profiles-free)")
if(NOT EXISTS ${LW_SRGB_PROFILE})
    message(FATAL_ERROR "${LW_SRGB_PROFILE} is missing: bash scripts/install-deps program")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LW_SRGB_PROFILE})
file(READ ${LW_SRGB_PROFILE} profile_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," profile_bytes "${profile_hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" profile_bytes "${profile_bytes}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/srgb_profile.cpp CONTENT
"// Made by cmake/print_documents.cmake from ${LW_SRGB_PROFILE}.
#include \"print/documents/pdf/srgb_profile.h\"

namespace lw::pdf {

namespace {

const unsigned char kProfile[] = {
${profile_bytes}};

}  // namespace

std::span<const unsigned char> SrgbProfile() {
    return kProfile;
}

}  // namespace lw::pdf
" @ONLY)

add_library(lw_print_documents STATIC ${document_sources}
    ${CMAKE_BINARY_DIR}/generated/srgb_profile.cpp)
target_include_directories(lw_print_documents PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(lw_print_documents PUBLIC lw_print)
# The producer the documents name, with the version.
target_compile_definitions(lw_print_documents PRIVATE LW_VERSION="${PROJECT_VERSION}")
if(WIN32)
    # Cross-built from Debian's sources by scripts/build-windows-libraries and
    # linked in, so that the program stays one file.
    set(LW_WINDOWS_LIBRARIES ${CMAKE_SOURCE_DIR}/build-windows-libraries/prefix CACHE PATH
        "Where scripts/build-windows-libraries installed FreeType, HarfBuzz and libdeflate")
    foreach(library harfbuzz-subset freetype deflate)
        find_library(LW_${library}_LIBRARY NAMES lib${library}.a
            PATHS ${LW_WINDOWS_LIBRARIES}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        target_link_libraries(lw_print_documents PUBLIC ${LW_${library}_LIBRARY})
    endforeach()
    # Debian's mingw-w64 zlib (libz-mingw-w64-dev), linked in like the rest.
    target_link_libraries(lw_print_documents PUBLIC z)
    target_include_directories(lw_print_documents SYSTEM PUBLIC ${LW_WINDOWS_LIBRARIES}/include
        ${LW_WINDOWS_LIBRARIES}/include/freetype2 ${LW_WINDOWS_LIBRARIES}/include/harfbuzz)
else()
    pkg_check_modules(DOCUMENT_LIBRARIES REQUIRED IMPORTED_TARGET
        freetype2 harfbuzz harfbuzz-subset libdeflate zlib)
    target_link_libraries(lw_print_documents PUBLIC PkgConfig::DOCUMENT_LIBRARIES)
endif()
