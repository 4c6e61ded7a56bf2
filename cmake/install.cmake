# Installing on Linux: `cmake --install build --prefix P` and `cpack -G DEB`.
#   P/bin/listwright                          the program
#   P/lib/listwright/listwright-gtk.so        its dialogs, found from bin/../lib/listwright
#   P/share/man/man1/listwright.1             made from --help, so the two agree
#   P/share/bash-completion/completions/listwright
#   P/share/doc/listwright/README.md (and docs/bookmarks.png, the picture it shows)
#   P/share/doc/listwright/copyright          the MIT licence, in Debian's format
include(GNUInstallDirs)

find_program(HELP2MAN help2man REQUIRED)
set(manual_page ${CMAKE_BINARY_DIR}/listwright.1)
add_custom_command(
    OUTPUT ${manual_page} ${manual_page}.gz
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr
            --name "print a PureBasic source file as the PureBasic IDE shows it"
            --version-string ${PROJECT_VERSION}
            --include ${CMAKE_SOURCE_DIR}/docs/listwright.h2m
            --output ${manual_page} $<TARGET_FILE:listwright>
    COMMAND sed -i -f ${CMAKE_SOURCE_DIR}/docs/listwright-manual.sed ${manual_page}
    COMMAND gzip -9 -n -c ${manual_page} > ${manual_page}.gz
    DEPENDS listwright ${CMAKE_SOURCE_DIR}/docs/listwright.h2m
            ${CMAKE_SOURCE_DIR}/docs/listwright-manual.sed
    COMMENT "Manual page from listwright --help"
    VERBATIM)
add_custom_target(manual_page ALL DEPENDS ${manual_page})

install(TARGETS listwright RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS listwright_gtk LIBRARY DESTINATION lib/listwright)
install(FILES ${manual_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/completion/listwright.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME listwright)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence, as a Debian copyright file made from LICENSE itself: each line
# of the text indented by a space, an empty line written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE licence_lines)
set(debian_copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: listwright\n\n"
    "Files: *\nCopyright: 2026 the Listwright authors\nLicense: Expat\n")
foreach(line IN LISTS licence_lines)
    if(line STREQUAL "")
        set(line ".")
    endif()
    list(APPEND debian_copyright " ${line}\n")
endforeach()
# The sRGB profile that the program carries for its PDF documents.
list(APPEND debian_copyright
    "\nFiles: sRGB.icc (built into the program, from icc-profiles-free)\n"
    "Copyright: Kai-Uwe Behrmann, Marti Maria, Photogamut, Graeme Gill, ColorSolutions\n"
    "License: Zlib\n"
    " This software is provided 'as-is', without any express or implied warranty. In\n"
    " no event will the authors be held liable for any damages arising from the use\n"
    " of this software.\n .\n"
    " Permission is granted to anyone to use this software for any purpose, including\n"
    " commercial applications, and to alter it and redistribute it freely, subject to\n"
    " the following restrictions:\n .\n"
    " 1. The origin of this software must not be misrepresented; you must not claim\n"
    " that you wrote the original software. If you use this software in a product,\n"
    " an acknowledgment in the product documentation would be appreciated but is not\n"
    " required.\n .\n"
    " 2. Altered source versions must be plainly marked as such, and must not be\n"
    " misrepresented as being the original software.\n .\n"
    " 3. This notice may not be removed or altered from any source distribution.\n")
list(JOIN debian_copyright "" debian_copyright)
file(WRITE ${CMAKE_BINARY_DIR}/copyright "${debian_copyright}")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's picture, where its link looks for it.
install(FILES ${CMAKE_SOURCE_DIR}/docs/bookmarks.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The Debian package: its dependencies are the libraries the program and its
# module link (dpkg-shlibdeps) and the fonts it prints with.
set(CPACK_PACKAGE_NAME listwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Listwright maintainers <maintainers@listwright.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "print PureBasic source files as the PureBasic IDE shows them")
set(CPACK_PACKAGE_DESCRIPTION
    "Listwright prints one PureBasic source file on paper or into a PDF with the IDE's syntax colours, font, line numbers, a page frame with title and build number, and a footer with size, page number and date.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-droid-fallback, cups-client")
set(CPACK_GENERATOR DEB)
include(CPack)

if(LW_TESTS)
    add_test(NAME completion COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/completion_test.sh
             ${CMAKE_SOURCE_DIR}/completion/listwright.bash)
    # The package holds what this build made; a sanitizer build is not for users.
    if(NOT LW_SANITIZE)
        add_test(NAME package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_test.sh
                 ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
    endif()
endif()
