# The browser build of the game: quillet.html, .js, .wasm and .data (the packed assets).
# The assets that build-time tools make (the dictionary, the sounds) come from the desktop build,
# as those tools run on the build machine.
set(QUILLET_HOST_BUILD_DIR ${CMAKE_SOURCE_DIR}/build CACHE PATH
    "A desktop build whose assets/ the browser build packs (scripts/web builds it first)")
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
set(host_assets ${QUILLET_HOST_BUILD_DIR}/assets)
# What the page downloads: those assets made smaller (scripts/web-assets: palette PNGs, ADPCM
# sounds). Redone on every build, for the files that changed.
set(web_assets ${CMAKE_BINARY_DIR}/assets-web)
add_custom_target(quillet_web_assets ALL
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-assets ${host_assets} ${web_assets}
  BYPRODUCTS ${web_assets}/.stamp
  COMMENT "Making the page's assets"
  VERBATIM)
add_dependencies(quillet quillet_web_assets)

set_target_properties(quillet PROPERTIES SUFFIX ".html")
# SDL's browser audio calls these from its inline JavaScript, which the linker cannot see. (In a
# file: a '$' does not survive CMake's and the shell's quoting of link options.)
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"\$autoResumeAudioContext\", \"\$dynCall\"]\n")
target_link_options(quillet PRIVATE
  -pthread
  -sPTHREAD_POOL_SIZE=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web,worker
  -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','addRunDependency','removeRunDependency']"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  -lidbfs.js
  --pre-js ${web_dir}/quillet-pre.js
  --shell-file ${web_dir}/shell.html
  --preload-file ${web_assets}@/assets
  "--exclude-file=*/.stamp")
set_property(TARGET quillet APPEND PROPERTY LINK_DEPENDS ${web_assets}/.stamp ${web_dir}/quillet-pre.js ${web_dir}/shell.html ${web_dir}/quillet-sw.js
  ${web_dir}/quillet.webmanifest)

# The web app manifest and its icons, for installing the game to a phone's home screen.
find_program(QUILLET_RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(icon_svg ${CMAKE_SOURCE_DIR}/assets/icon/quillet.svg)
set(web_icons)
foreach(size 180 192 512)
  set(png ${CMAKE_BINARY_DIR}/icon-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${QUILLET_RSVG_CONVERT} -w ${size} -h ${size} ${icon_svg} -o ${png}
    DEPENDS ${icon_svg}
    COMMENT "Rendering the page's ${size}px icon")
  list(APPEND web_icons ${png})
endforeach()
configure_file(${web_dir}/quillet.webmanifest ${CMAKE_BINARY_DIR}/quillet.webmanifest COPYONLY)
add_custom_target(quillet_web_icons ALL DEPENDS ${web_icons})
add_dependencies(quillet quillet_web_icons)

# The page's service worker must be served from the page's own folder. It lists what the game
# needs offline, with a version taken from those files, so it is written once they are built.
set(offline_files quillet.html quillet.js quillet.wasm quillet.worker.js quillet.data quillet.webmanifest
    icon-180.png icon-192.png icon-512.png)
add_custom_command(TARGET quillet POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${web_dir}/quillet-sw.js -DOUT=${CMAKE_BINARY_DIR}/quillet-sw.js
          -DDIR=${CMAKE_BINARY_DIR} "-DFILES=${offline_files}" -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  COMMENT "Writing the page's service worker"
  VERBATIM)
