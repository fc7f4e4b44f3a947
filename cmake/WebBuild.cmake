# The browser build's libraries, under the names the native build finds them by, so the layers
# below link the same targets on both. Header-only libraries and the WebAssembly builds of SDL2 and
# SQLite come from the prefix scripts/web-deps makes; GL is the browser's WebGL2 through
# <GLES3/gl3.h>; the standard library's missing pieces are the shims in web/include.

set(HEARTHOLD_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH "prefix built by scripts/web-deps")
if(NOT EXISTS "${HEARTHOLD_WEB_DEPS}/lib/libsqlite3.a")
  message(FATAL_ERROR "no web libraries in ${HEARTHOLD_WEB_DEPS}: run scripts/web-deps first")
endif()
set(web_include "${HEARTHOLD_WEB_DEPS}/include")

# Ahead of the standard library's own headers, which the shims include after themselves.
add_compile_options("SHELL:-isystem ${CMAKE_SOURCE_DIR}/web/include")
# One thread, exceptions caught as on the desktop. WebAssembly's own exception handling rather than
# emscripten's JavaScript emulation: every call that may throw no longer goes out through a
# JavaScript wrapper, which leaves the game a tenth smaller and its frames faster. Every browser
# of the last few years runs it (Chrome 95, Firefox 100, Safari 15.2).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(Threads::Threads INTERFACE IMPORTED)

add_library(PkgConfig::SQLITE3 STATIC IMPORTED)
set_target_properties(PkgConfig::SQLITE3 PROPERTIES
  IMPORTED_LOCATION "${HEARTHOLD_WEB_DEPS}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_include}")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
set(RAPIDJSON_INCLUDE_DIR "${web_include}")
set(GLM_INCLUDE_DIR "${web_include}")
set(STB_INCLUDE_DIRS "${web_include}/stb")

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION "${HEARTHOLD_WEB_DEPS}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2")

add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES INTERFACE_LINK_OPTIONS "SHELL:-sMIN_WEBGL_VERSION=2;SHELL:-sMAX_WEBGL_VERSION=2")

# The interface font travels in the preloaded data; the system's fonts are not under the sysroot.
set(HEARTHOLD_UI_FONT /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf CACHE FILEPATH "")
set(HEARTHOLD_FALLBACK_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "")

# The page's files are preloaded under one root, laid out as an installed game.
set(HEARTHOLD_PAGE_ROOT /hearthold)
set(HEARTHOLD_INSTALLED_CONTENT ${HEARTHOLD_PAGE_ROOT}/content)

# Nothing on the web runs benchmarks or fuzzers.
set(HEARTHOLD_BENCHMARKS OFF CACHE BOOL "" FORCE)
set(HEARTHOLD_FUZZ OFF CACHE BOOL "" FORCE)
