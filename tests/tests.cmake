# The test suite, included by CMakeLists.txt when BUILD_TESTING is on.

# Tools: the screen the browser page must show after a list of its keys (the page's test).
add_executable(vgachess-keyscreen tools/keyscreen.cpp platform/web/keys.cpp)
target_link_libraries(vgachess-keyscreen PRIVATE ${VGA_GAME} vga_platform_headless)

# Tests: one executable per tests/*_test.cpp, on the headless backend, each in one tier:
# `ctest -L unit` the fast suites, `ctest -L window` the games in a real window under a
# private Xvfb, `ctest -L slow` the long runs. A suite not listed here is a unit suite.
set(VGA_WINDOW_TESTS window_test faults_test signals_test package_test)
set(VGA_SLOW_TESTS fuzz_uci_test keyfuzz_test)
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/*_test.cpp)
# The package is made from the plain build: the sanitizers' programs are not what is shipped,
# and lintian takes minutes over them.
if(VGACHESS_SANITIZE)
  list(REMOVE_ITEM TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/package_test.cpp)
endif()
foreach(test_source ${TEST_SOURCES})
  get_filename_component(test_name ${test_source} NAME_WE)
  add_executable(${test_name} ${test_source})
  target_link_libraries(${test_name} PRIVATE ${VGA_GAME} vga_platform_headless GTest::gtest GTest::gtest_main)
  target_compile_definitions(${test_name} PRIVATE
    VGACHESS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VGACHESS_SHARED_DIR="${CMAKE_SOURCE_DIR}/../shared"
    VGACHESS_NODE_DIR="${CMAKE_BINARY_DIR}/node"
    VGACHESS_BINARY="$<TARGET_FILE:vgachess>"
    VGACHESS_UCI_BINARY="$<TARGET_FILE:vgachess-uci>"
    VGACHESS_PGN_BINARY="$<TARGET_FILE:vgachess-pgn>")
  add_dependencies(${test_name} vgachess vgachess-uci vgachess-pgn)
  set(tier unit)
  if(test_name IN_LIST VGA_WINDOW_TESTS)
    set(tier window)
  elseif(test_name IN_LIST VGA_SLOW_TESTS)
    set(tier slow)
  endif()
  gtest_discover_tests(${test_name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 LABELS ${tier})
endforeach()
# The sources as clang-format lays them out (.clang-format), checked with every unit run.
add_test(NAME Format.SourcesAreClangFormatted COMMAND bash ${CMAKE_SOURCE_DIR}/tools/check_format.sh)
set_tests_properties(Format.SourcesAreClangFormatted PROPERTIES LABELS unit)
# The browser page (tier `web`): built with emscripten into web/ by the first test, then
# the wasm engine's figures under node and the page in headless Chromium and Firefox, against the
# headless backend's screen and the PGN converter. Not under the sanitizers, whose flags
# emscripten does not take; not at all without emscripten (tools/install_test_deps.sh
# installs it).
find_program(VGA_EMCMAKE emcmake)
if(VGA_EMCMAKE AND NOT VGACHESS_SANITIZE)
  set(VGA_WEB_BUILD ${CMAKE_BINARY_DIR}/web)
  add_test(NAME Web.Build COMMAND bash ${CMAKE_SOURCE_DIR}/tools/web/build.sh ${VGA_WEB_BUILD})
  add_test(NAME Web.EngineUnderNode COMMAND node ${CMAKE_SOURCE_DIR}/tools/web/engine_test.mjs ${VGA_WEB_BUILD}
                                            ${CMAKE_SOURCE_DIR})
  add_test(NAME Web.PageInBrowsers
           COMMAND node ${CMAKE_SOURCE_DIR}/tools/web/page_test.mjs ${VGA_WEB_BUILD} ${CMAKE_BINARY_DIR}/web-node
                   $<TARGET_FILE:vgachess-keyscreen> $<TARGET_FILE:vgachess-pgn>)
  # The record under the browser's storage and timers (two tabs, failing storage, held-back
  # timers, a hidden Firefox tab).
  add_test(NAME Web.StorageInBrowsers
           COMMAND node ${CMAKE_SOURCE_DIR}/tools/web/storage_test.mjs ${VGA_WEB_BUILD} ${CMAKE_BINARY_DIR}/web-node
                   $<TARGET_FILE:vgachess-pgn>)
  set_tests_properties(Web.Build PROPERTIES FIXTURES_SETUP web_build LABELS web TIMEOUT 900)
  set_tests_properties(Web.EngineUnderNode Web.PageInBrowsers Web.StorageInBrowsers
                       PROPERTIES FIXTURES_REQUIRED web_build LABELS web TIMEOUT 600)
else()
  message(STATUS "The browser page's tests are left out (no emcmake, or the sanitizers' build)")
endif()
# The key translations (the window's and the page's) are checked on their own.
target_sources(keys_test PRIVATE platform/sdl/keys.cpp platform/web/keys.cpp)
target_include_directories(keys_test PRIVATE ${SDL2_INCLUDE_DIRS})
# The screenshot's test runs the tool and reads its picture back.
target_link_libraries(shot_test PRIVATE PNG::PNG)
target_compile_definitions(shot_test PRIVATE VGACHESS_SHOT_BINARY="$<TARGET_FILE:vgachess-shot>")
add_dependencies(shot_test vgachess-shot)
# The options' test checks the programs' version against the project's.
target_compile_definitions(options_test PRIVATE VGACHESS_PROJECT_VERSION="${PROJECT_VERSION}")
# The move entry and new game tests see the order in which squares are drawn: their
# calls of DrawSquare are wrapped at link time (tests/square_log.h).
foreach(logged_test moveentry_test newgame_test)
  target_link_options(${logged_test} PRIVATE -Wl,--wrap=_Z10DrawSquareiia)
endforeach()
# The tests of the real game window send a window manager's close request with Xlib.
find_package(X11 REQUIRED)
foreach(window_test_name ${VGA_WINDOW_TESTS})
  if(TARGET ${window_test_name})
    target_link_libraries(${window_test_name} PRIVATE X11::X11)
  endif()
endforeach()

# The package's test builds the package from this build folder with cpack.
if(TARGET package_test)
  target_compile_definitions(package_test PRIVATE VGACHESS_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()
# The programs with the tests off, in a build of their own without GoogleTest, X11 or
# libpng (tier `slow`: it builds them all again). Not under the sanitizers.
if(NOT VGACHESS_SANITIZE)
  add_test(NAME Build.WithoutTheTests COMMAND bash ${CMAKE_SOURCE_DIR}/tools/build_without_tests.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(Build.WithoutTheTests PROPERTIES LABELS slow TIMEOUT 1200)
endif()
