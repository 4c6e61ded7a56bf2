# The release archive for Windows users, who have no Debian machine to build
# on: `cpack` in the Windows build folder makes
# listwright-<version>-windows-x86_64.zip, a folder holding the program, the
# README with its picture, the licence and the notices of what the program
# carries inside. Packaging builds nothing itself: build listwright first
# (scripts/build-windows does both).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS listwright RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/LICENSE.txt
        ${CMAKE_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION .)
# The README's picture, where its link looks for it.
install(FILES ${CMAKE_SOURCE_DIR}/docs/bookmarks.png DESTINATION docs)

set(CPACK_PACKAGE_NAME listwright)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME listwright-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_GENERATOR ZIP)
include(CPack)
