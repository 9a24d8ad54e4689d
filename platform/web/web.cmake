# The browser build, included by CMakeLists.txt under emcmake: the game as a static site
# (index.html, the program's two builds, the manifest with its icons and the service worker
# at the top of the build folder) and the engine
# protocol front end as vgachess-uci.js for node. Every source is the native one; only
# the platform backend is the page's.
# Binaryen inlines every function that has one caller, whatever its size: the move
# generator's scans, kept apart natively so that the code run at every node stays small,
# became one function that V8 ran a fifth slower. Only small ones are inlined.
add_link_options(-sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=20)

vga_folder_library(vga_platform platform)
vga_folder_library(vga_platform_web platform/web)
# The same backend for browsers that suspend a program on a promise (JSPI).
vga_folder_library(vga_platform_web_jspi platform/web)
target_compile_definitions(vga_platform_web_jspi PRIVATE VGACHESS_JSPI)
vga_folder_library(vga_engine engine)
vga_folder_library(vga_display display)
vga_folder_library(vga_game game)
vga_folder_library(vga_play play)
set(VGA_CORE vga_platform vga_engine vga_game)

set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)
# A program with the page's backend and glue, from its main() source: the page also asks
# for the questions' texts and for the record as PGN. The key wait and the search's polls
# yield to the browser (ASYNCIFY); the page's glue comes first in the script, and starts
# the program once the record is loaded. Every function between a yield and main is built
# to be suspended, which costs speed; the leaf scoring and its probes of the replies are
# left out, as the probes hold the yields (YieldsHeld), so none happens beneath them.
function(vga_page_program name main_source)
  vga_page_build(${name} ${main_source} vga_platform_web
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_REMOVE=LeafScore*,ProbeReplies*)
  # Where the browser suspends a program on a promise (JSPI), the page loads this build:
  # nothing is built to be suspended, so the engine runs at the speed of plain wasm. The
  # glue finds the waits and main by their names, which the link keeps when the exports
  # are declared by walking them (DECLARE_ASM_MODULE_EXPORTS=0) rather than one by one.
  vga_page_build(${name}-jspi ${main_source} vga_platform_web_jspi
    -sDECLARE_ASM_MODULE_EXPORTS=0 "SHELL:--pre-js ${WEB_DIR}/jspi.js")
endfunction()

function(vga_page_build name main_source backend)
  add_executable(${name} ${main_source} play/main/webquestions.cpp pgn/pgn.cpp pgn/web/recordaspgn.cpp)
  target_link_libraries(${name} PRIVATE ${VGA_CORE} vga_display vga_play ${backend})
  target_link_options(${name} PRIVATE ${ARGN}
    -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=1
    -sFORCE_FILESYSTEM -sEXPORTED_FUNCTIONS=_main,_WebKeyDown,_WebPointer,_WebClose,_WebQuestionPrompt,_WebAnswerProblem,_WebDescribePosition,_WebStrongestLevel,_WebRecordAsPgn
    -sEXPORTED_RUNTIME_METHODS=ccall,callMain,FS
    "SHELL:--pre-js ${WEB_DIR}/record.js" "SHELL:--pre-js ${WEB_DIR}/page.js")
  set_target_properties(${name} PROPERTIES SUFFIX .js
                        LINK_DEPENDS "${WEB_DIR}/record.js;${WEB_DIR}/page.js;${WEB_DIR}/jspi.js")
endfunction()

vga_page_program(vgachess play/main/main.cpp)
configure_file(${WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
configure_file(${WEB_DIR}/manifest.webmanifest ${CMAKE_BINARY_DIR}/manifest.webmanifest COPYONLY)

# The manifest's icons: the king drawn by the game's own figure procedure (as the desktop
# icon is), its pixels written under node and wrapped as PNG files.
vga_folder_library(vga_platform_headless platform/headless)
add_executable(vgachess-iconpixels tools/web/iconpixels.cpp)
target_link_libraries(vgachess-iconpixels PRIVATE ${VGA_CORE} vga_display vga_platform_headless)
target_link_options(vgachess-iconpixels PRIVATE -sENVIRONMENT=node -sNODERAWFS -sEXIT_RUNTIME=1)
set_target_properties(vgachess-iconpixels PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
find_program(VGA_NODE node REQUIRED)
set(site_icons)
foreach(size 192 512)
  set(pixels ${CMAKE_BINARY_DIR}/tools/icon-${size}.rgba)
  set(icon ${CMAKE_BINARY_DIR}/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${VGA_NODE} --no-experimental-fetch $<TARGET_FILE:vgachess-iconpixels> ${size} ${pixels}
    COMMAND ${VGA_NODE} ${CMAKE_SOURCE_DIR}/tools/web/png.mjs ${pixels} ${size} ${icon}
    DEPENDS vgachess-iconpixels ${CMAKE_SOURCE_DIR}/tools/web/png.mjs
    COMMENT "The page's ${size}x${size} icon")
  list(APPEND site_icons ${icon})
endforeach()

# The service worker, with the site's files and a cache name from their contents.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR} -P ${WEB_DIR}/site.cmake
  DEPENDS vgachess vgachess-jspi ${site_icons} ${WEB_DIR}/sw.js ${WEB_DIR}/site.cmake ${WEB_DIR}/index.html
          ${WEB_DIR}/manifest.webmanifest
  COMMENT "The page's service worker")
add_custom_target(vgachess-site ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)

# The benchmark's page (tools/web/bench.mjs): the bench's positions searched by the
# engine as the page runs it. Not part of the site.
vga_page_program(vgachess-bench tools/web/enginebench.cpp)
file(READ ${WEB_DIR}/index.html VGA_PAGE)
string(REPLACE "'vgachess" "'vgachess-bench" VGA_PAGE "${VGA_PAGE}")
file(WRITE ${CMAKE_BINARY_DIR}/bench/index.html "${VGA_PAGE}")
set_target_properties(vgachess-bench vgachess-bench-jspi PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The engine protocol front end under node, reading and writing the console directly.
file(GLOB UCI_SOURCES CONFIGURE_DEPENDS uci/*.cpp)
add_executable(vgachess-uci ${UCI_SOURCES})
target_link_libraries(vgachess-uci PRIVATE ${VGA_CORE})
target_link_options(vgachess-uci PRIVATE -sENVIRONMENT=node -sNODERAWFS -sEXIT_RUNTIME=1)
set_target_properties(vgachess-uci PROPERTIES SUFFIX .js)
