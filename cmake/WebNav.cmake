# Navigation in the browser: engine/nav/NavWorldWeb.cpp calls web/nav/nav-library.js, which hands
# the calls to web/nav/nav-bridge.mjs over npm's @recast-navigation packages (Recast and Detour
# built for the web, with the tile cache and the crowd). The bridge is bundled into one script,
# nav-bridge.js, and the module's wasm copied as recast-navigation.wasm, both beside the programs
# in the build directory; every program linking the engine carries a loader that fetches the two
# before its main runs.
set(web_dir ${CMAKE_SOURCE_DIR}/web)
find_program(HEARTHOLD_ESBUILD esbuild PATHS ${web_dir}/node_modules/.bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(recast_wasm ${web_dir}/node_modules/@recast-navigation/wasm/dist/recast-navigation.wasm.wasm)
if(NOT HEARTHOLD_ESBUILD OR NOT EXISTS ${recast_wasm})
  message(FATAL_ERROR "the browser's navigation packages are missing from web/node_modules: run scripts/web")
endif()

set(HEARTHOLD_WEB_NAV_BUNDLE ${CMAKE_BINARY_DIR}/nav-bridge.js)
set(HEARTHOLD_WEB_NAV_WASM ${CMAKE_BINARY_DIR}/recast-navigation.wasm)
add_custom_command(OUTPUT ${HEARTHOLD_WEB_NAV_BUNDLE}
  # The bridge is a global of its own (HeartholdNav) in the browser and under node. The package's
  # default build, with its wasm inlined, is left out: the loader hands the module its wasm file.
  # Minified: a phone downloads it with the game, a third less.
  COMMAND ${HEARTHOLD_ESBUILD} ${web_dir}/nav/nav-bridge.mjs --bundle --format=iife --global-name=HeartholdNav
    --footer:js=globalThis.HeartholdNav=HeartholdNav --target=es2020
    --alias:@recast-navigation/wasm=${web_dir}/nav/no-inline-wasm.mjs
    --minify --log-level=warning --outfile=${HEARTHOLD_WEB_NAV_BUNDLE}
  DEPENDS ${web_dir}/nav/nav-bridge.mjs ${web_dir}/nav/no-inline-wasm.mjs ${web_dir}/package-lock.json
  COMMENT "Bundling the browser's navigation bridge")
add_custom_command(OUTPUT ${HEARTHOLD_WEB_NAV_WASM}
  COMMAND ${CMAKE_COMMAND} -E copy ${recast_wasm} ${HEARTHOLD_WEB_NAV_WASM}
  DEPENDS ${recast_wasm})
add_custom_target(hearthold_web_nav DEPENDS ${HEARTHOLD_WEB_NAV_BUNDLE} ${HEARTHOLD_WEB_NAV_WASM})
add_dependencies(hearthold_engine hearthold_web_nav)

set(web_nav_scripts ${web_dir}/nav/nav-library.js ${web_dir}/nav/nav-loader.js)
target_link_options(hearthold_engine INTERFACE
  "SHELL:--js-library ${web_dir}/nav/nav-library.js"
  "SHELL:--pre-js ${web_dir}/nav/nav-loader.js")

# A program linking the engine is linked again when the navigation scripts change.
function(hearthold_web_nav_link_depends target)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_nav_scripts})
endfunction()
