# The project files (.pbp) are XML, read by expat. On Windows it is cross-built
# from Debian's source by scripts/build-windows-libraries and linked in, so
# that the program stays one file.
if(WIN32)
    find_library(LW_expat_LIBRARY NAMES libexpat.a
        PATHS ${LW_WINDOWS_LIBRARIES}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    target_link_libraries(lw_project PUBLIC ${LW_expat_LIBRARY})
    target_include_directories(lw_project SYSTEM PUBLIC ${LW_WINDOWS_LIBRARIES}/include)
    target_compile_definitions(lw_project PUBLIC XML_STATIC)
else()
    pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
    target_link_libraries(lw_project PUBLIC PkgConfig::EXPAT)
endif()
