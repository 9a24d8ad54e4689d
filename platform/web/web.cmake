# The browser build, included by CMakeLists.txt under emcmake: the game as a static site
# (index.html, vgachess.js, vgachess.wasm at the top of the build folder) and the engine
# protocol front end as vgachess-uci.js for node. Every source is the native one; only
# the platform backend is the page's.
add_compile_options(-msimd128)

vga_folder_library(vga_platform platform)
vga_folder_library(vga_platform_web platform/web)
vga_folder_library(vga_engine engine)
vga_folder_library(vga_display display)
vga_folder_library(vga_game game)
vga_folder_library(vga_play play)
set(VGA_CORE vga_platform vga_engine vga_game)

set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)
# The page also asks for the questions' texts and for the record as PGN.
add_executable(vgachess play/main/main.cpp play/main/webquestions.cpp pgn/pgn.cpp pgn/web/recordaspgn.cpp)
target_link_libraries(vgachess PRIVATE ${VGA_CORE} vga_display vga_play vga_platform_web)
# The key wait and the search's polls yield to the browser (ASYNCIFY); the page's glue
# comes first in the script, and starts the program once the record is loaded.
target_link_options(vgachess PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web -sINVOKE_RUN=0 -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM -sEXPORTED_FUNCTIONS=_main,_WebKeyDown,_WebClose,_WebQuestionPrompt,_WebRecordAsPgn
  -sEXPORTED_RUNTIME_METHODS=ccall,callMain,FS
  --pre-js ${WEB_DIR}/page.js)
set_target_properties(vgachess PROPERTIES SUFFIX .js LINK_DEPENDS ${WEB_DIR}/page.js)
configure_file(${WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)

# The engine protocol front end under node, reading and writing the console directly.
file(GLOB UCI_SOURCES CONFIGURE_DEPENDS uci/*.cpp)
add_executable(vgachess-uci ${UCI_SOURCES})
target_link_libraries(vgachess-uci PRIVATE ${VGA_CORE})
target_link_options(vgachess-uci PRIVATE -sENVIRONMENT=node -sNODERAWFS -sEXIT_RUNTIME=1)
set_target_properties(vgachess-uci PROPERTIES SUFFIX .js)
