# The browser build (the "web" preset, emcc): the same runtime, game and executable as the
# desktop's, on SDL2 and its libraries built from Debian's sources (tools/web/libs), with the
# web backend's pieces in place of the desktop's vector art and paths. Writes the site to
# CAKEPARTY_WEB_SITE: index.html, cakeparty.js/.wasm/.data, the manifest, icons, service worker.
set(CAKEPARTY_WEB_LIBS "$ENV{CAKEPARTY_WEB_LIBS}" CACHE PATH "tools/web/libs's prefix")
set(CAKEPARTY_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the site is written")
if(NOT EXISTS "${CAKEPARTY_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "CAKEPARTY_WEB_LIBS must name tools/web/libs's prefix (tools/dev web does)")
endif()

# The JSON library is header-only: the host's copy, seen through a folder of its own so that
# the rest of /usr/include stays out of the browser build.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/host-include)

set(WEB_COMPAT ${CMAKE_SOURCE_DIR}/platform/backend/sdl/web/compat)
add_compile_options(-Wall -Wextra -Wpedantic -Wno-deprecated-experimental-coroutine
                    -include ${WEB_COMPAT}/web_compat.h)
include_directories(BEFORE SYSTEM ${WEB_COMPAT} ${CMAKE_BINARY_DIR}/host-include
                    ${CAKEPARTY_WEB_LIBS}/include/SDL2 ${CAKEPARTY_WEB_LIBS}/include)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "platform/backend/sdl/")
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})

# The desktop backend with its web pieces (platform/backend/sdl/web/), the browser's own SVG
# renderer in place of librsvg.
file(GLOB_RECURSE SDL_BACKEND_SOURCES CONFIGURE_DEPENDS platform/backend/sdl/*.cpp)
list(REMOVE_ITEM SDL_BACKEND_SOURCES ${CMAKE_SOURCE_DIR}/platform/backend/sdl/svg_raster.cpp)
add_library(engine_sdl STATIC ${SDL_BACKEND_SOURCES})
target_link_libraries(engine_sdl PUBLIC engine)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC engine)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(REMOVE_ITEM APP_SOURCES ${CMAKE_SOURCE_DIR}/app/main.cpp)
add_library(app_lib STATIC ${APP_SOURCES})
target_link_libraries(app_lib PUBLIC game engine)

# The executable's main is the desktop's; the page's own start (web_main.cpp) runs it.
add_executable(cakeparty app/main.cpp app/web/web_main.cpp)
target_compile_definitions(cakeparty PRIVATE CAKEPARTY_ASSETS_DIR="/assets"
                           CAKEPARTY_INSTALLED_ASSETS="../share/cakeparty")
set_source_files_properties(app/main.cpp PROPERTIES COMPILE_DEFINITIONS main=cakeparty_main)
set(WEB_LIB ${CAKEPARTY_WEB_LIBS}/lib)
target_link_libraries(cakeparty PRIVATE app_lib engine_sdl
  ${WEB_LIB}/libSDL2_ttf.a ${WEB_LIB}/libfreetype.a ${WEB_LIB}/libSDL2_mixer.a
  ${WEB_LIB}/libSDL2_image.a ${WEB_LIB}/libSDL2.a ${WEB_LIB}/libsqlite3.a)
set(FONTS /usr/share/fonts/truetype/andika)
target_link_options(cakeparty PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576 -sEXIT_RUNTIME -sFORCE_FILESYSTEM -lidbfs.js -sMAX_WEBGL_VERSION=2
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain']" -sINVOKE_RUN=0
  # SDL's sound asks for these JS helpers; a file keeps their '$' from the shell.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library_funcs.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/backend/sdl/web/browser_svg.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/backend/sdl/web/web_page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${FONTS}/Andika-Regular.ttf@${FONTS}/Andika-Regular.ttf"
  "SHELL:--preload-file ${FONTS}/Andika-Bold.ttf@${FONTS}/Andika-Bold.ttf")
set_target_properties(cakeparty PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CAKEPARTY_WEB_SITE}
                      SUFFIX ".js" LINK_DEPENDS
                      "${CMAKE_SOURCE_DIR}/platform/backend/sdl/web/browser_svg.js;${CMAKE_SOURCE_DIR}/platform/backend/sdl/web/web_page.js")

# The page, manifest, service worker and icons, beside what emcc writes, and the game's own
# pages.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_command(TARGET cakeparty POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_FILES} ${CAKEPARTY_WEB_SITE}/
  # The game's own pages, which its links open beside the page.
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/privacy
          ${CAKEPARTY_WEB_SITE}/privacy
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/site.py ${CAKEPARTY_WEB_SITE}
          ${CMAKE_SOURCE_DIR}/packaging/org.cakeparty.game.svg
  VERBATIM)
