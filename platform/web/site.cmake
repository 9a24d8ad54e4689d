# Run by the browser build once the site's files are made (cmake -DSITE=FOLDER -P site.cmake):
# writes FOLDER/sw.js from platform/web/sw.js with the list of the site's files and a cache
# name made from their contents, so that a visitor's browser takes a new version as new.
set(files ./ index.html manifest.webmanifest icon-192.png icon-512.png vgachess.js vgachess.wasm vgachess-jspi.js
          vgachess-jspi.wasm vgachess-annotate.js vgachess-annotate.wasm)
set(contents "")
set(listed "")
foreach(file ${files})
  if(NOT file STREQUAL "./")
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND contents "${file} ${digest}\n")
  endif()
  list(APPEND listed "'${file}'")
endforeach()
string(SHA256 whole "${contents}")
string(SUBSTRING ${whole} 0 16 version)
string(REPLACE ";" ", " SITE_FILES "${listed}")
set(CACHE_NAME "vgachess-${version}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/sw.js ${SITE}/sw.js @ONLY)
