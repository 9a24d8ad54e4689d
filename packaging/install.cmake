# Install rules and the Debian package. `cmake --install build` puts the programs, the
# manual pages, the menu entry with its icons and the documents in the standard places;
# `cpack -G DEB` in the build folder makes vgachess_VERSION_ARCH.deb from the same rules.
include(GNUInstallDirs)

set(VGACHESS_INSTALL_GAMESDIR games CACHE PATH "Folder of the programs below the prefix (Debian's games folder)")
set(VGACHESS_MAINTAINER "vgachess developers <vgachess@example.org>" CACHE STRING "The package's maintainer")
set(VGACHESS_ICON_SIZES 16 32 48 64 128 256)

# The icon: the game's own king, drawn by its figure procedure and scaled to each size
# (with libpng; without it the menu entry has no icon).
set(icon_files)
if(PNG_FOUND)
  add_executable(vgachess-icon tools/icon.cpp)
  target_link_libraries(vgachess-icon PRIVATE ${VGA_CORE} vga_display vga_platform_headless PNG::PNG)
  foreach(size ${VGACHESS_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/vgachess.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
      COMMAND vgachess-icon ${size} ${icon}
      DEPENDS vgachess-icon
      COMMENT "The ${size}x${size} icon")
    list(APPEND icon_files ${icon})
  endforeach()
endif()

# The manual pages and the changelog are installed compressed, as Debian keeps them;
# -n leaves the name and time out, so that the same page gives the same bytes.
set(compressed_files)
function(vga_compressed source target)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/${source} > ${CMAKE_BINARY_DIR}/packaging/${target}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${source}
    COMMENT "Compressing ${source}")
  set(compressed_files ${compressed_files} ${CMAKE_BINARY_DIR}/packaging/${target} PARENT_SCOPE)
endfunction()
vga_compressed(vgachess.6 vgachess.6.gz)
vga_compressed(vgachess-uci.6 vgachess-uci.6.gz)
vga_compressed(vgachess-pgn.1 vgachess-pgn.1.gz)
vga_compressed(changelog changelog.gz)
add_custom_target(vgachess-install-data ALL DEPENDS ${icon_files} ${compressed_files})

# All three programs are the game's, so all go to the games folder, as Debian's rules for
# games ask.
install(TARGETS vgachess vgachess-uci vgachess-pgn RUNTIME DESTINATION ${VGACHESS_INSTALL_GAMESDIR})
# A stripped install (the package's) also drops the compilers' .comment section, as
# Debian's own stripping does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program vgachess vgachess-uci vgachess-pgn)
      set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VGACHESS_INSTALL_GAMESDIR}/\${program}\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${file}\" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"objcopy could not strip \${file}\")
      endif()
    endforeach()
  endif()")
install(FILES ${CMAKE_BINARY_DIR}/packaging/vgachess.6.gz ${CMAKE_BINARY_DIR}/packaging/vgachess-uci.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/vgachess-pgn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/vgachess.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(PNG_FOUND)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vgachess)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VGACHESS_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# CPack puts the summary first and indents the lines; an empty line parts paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "One player plays the computer on a board of outline figures in a 640x480
window of 16 colours, with the keyboard alone and a clock for each side.
The computer has its own engine, an alpha-beta search with an opening book.
Every game is appended to a text record, which vgachess-pgn turns into PGN.

The engine is also there for chess GUIs, as the UCI engine vgachess-uci.")
include(CPack)
