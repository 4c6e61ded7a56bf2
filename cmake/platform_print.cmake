if(WIN32)
    # On Windows GDI draws and measures, the spooler prints, and the common
    # print dialog chooses the printer; a PDF file is written by the program's
    # own writer, in the faces GDI picks.
    include(cmake/print_documents.cmake)
    file(GLOB platform_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/print/windows_devices/*.cpp)
    add_library(lw_print_platform STATIC ${platform_sources})
    target_include_directories(lw_print_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(lw_print_platform PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX)
    target_link_libraries(lw_print_platform PUBLIC lw_print_documents gdi32 user32 comdlg32 winspool)
    return()
endif()

include(cmake/print_documents.cmake)

# Cairo draws the PostScript documents, in faces that the font source makes
# for it.
file(GLOB postscript_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/print/documents/postscript/*.cpp)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf cairo-ps)
add_library(lw_print_postscript STATIC ${postscript_sources})
target_include_directories(lw_print_postscript PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(lw_print_postscript PUBLIC lw_print_documents PkgConfig::CAIRO)

# The Linux devices: fonts found through fontconfig, destinations (files and
# CUPS queues), and the desktop's dialogs. Everything above the print surface
# is platform-free.
file(GLOB_RECURSE platform_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/print/linux_devices/*.cpp)
list(FILTER platform_sources EXCLUDE REGEX "/linux_devices/gtk/")
pkg_check_modules(LINUX_PRINT_LIBRARIES REQUIRED IMPORTED_TARGET cairo-ft fontconfig)
# libcups ships no pkg-config file on every distribution.
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(CUPS_LIBRARY cups REQUIRED)
add_library(lw_print_platform STATIC ${platform_sources})
target_include_directories(lw_print_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_include_directories(lw_print_platform PRIVATE ${CUPS_INCLUDE_DIR})
target_link_libraries(lw_print_platform PUBLIC lw_print_postscript PkgConfig::LINUX_PRINT_LIBRARIES
    ${CUPS_LIBRARY} ${CMAKE_DL_LIBS})

# The print dialog and the message box: a module beside the program, loaded
# only when a dialog is needed, so that printing without one neither needs
# GTK nor pays for loading it.
pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk+-3.0 gtk+-unix-print-3.0)
file(GLOB desktop_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/print/linux_devices/gtk/*.cpp)
add_library(listwright_gtk MODULE ${desktop_sources})
set_target_properties(listwright_gtk PROPERTIES
    PREFIX "" OUTPUT_NAME listwright-gtk
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(listwright_gtk PRIVATE ${CMAKE_SOURCE_DIR}/src ${CUPS_INCLUDE_DIR})
# CUPS tells the paper the user saved for a printer.
target_link_libraries(listwright_gtk PRIVATE PkgConfig::GTK ${CUPS_LIBRARY})
# Whatever prints through the platform gets its dialogs built with it.
add_dependencies(lw_print_platform listwright_gtk)
