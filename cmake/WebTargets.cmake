# What the browser build makes: the unit tests that need neither a desktop process nor a GL
# context, as one program node runs.

find_path(HEARTHOLD_GTEST_SOURCE CMakeLists.txt PATHS /usr/src/googletest/googletest NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT HEARTHOLD_GTEST_SOURCE)
  message(FATAL_ERROR "GoogleTest's source is missing: install libgtest-dev (scripts/install-deps)")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${HEARTHOLD_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

enable_testing()
set(web_test_folders anim core json nav observable physics pool prefs random routine tween ui)
set(WEB_TEST_SOURCES "")
foreach(folder ${web_test_folders})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/${folder}/*.cpp)
  list(APPEND WEB_TEST_SOURCES ${sources})
endforeach()
file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.cpp)
list(APPEND WEB_TEST_SOURCES ${web_sources})

add_executable(hearthold_web_tests ${WEB_TEST_SOURCES})
hearthold_layer_root(hearthold_web_tests PRIVATE tests)
hearthold_layer_root(hearthold_web_tests PRIVATE web/include/FloatChars.h)
target_link_libraries(hearthold_web_tests PRIVATE hearthold_engine gtest gtest_main hearthold_warnings)
hearthold_web_nav_link_depends(hearthold_web_tests)
target_compile_definitions(hearthold_web_tests PRIVATE
  HEARTHOLD_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
  HEARTHOLD_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
# The tests read fixtures and write scratch stores on the real file system, through node.
target_link_options(hearthold_web_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)
find_program(NODE node REQUIRED)
# node's own fetch cannot read the .wasm beside the script: the loader reads it from disk instead.
# A killed child process is a desktop matter: fork does not exist here.
add_test(NAME web_unit_tests COMMAND ${NODE} --no-experimental-fetch $<TARGET_FILE:hearthold_web_tests>
  --gtest_filter=-SqlitePrefsTest.AKilledProcessKeepsEveryCommittedFrameWhole)

# The game's own rules on the browser build, villagers walking included: every game and content
# test that plays headless. Left out are the tests that draw, play sound or open a window (they
# need a GL context, a sound device or a desktop process).
file(GLOB_RECURSE WEB_GAME_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/game/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/content/*.cpp)
set(web_game_tests_left_out
  game/audio/InterfaceSoundTest game/audio/SoundEffectsTest game/economy/MoneyManagerTest
  game/map/SpotIndicatorTest game/core/WorldsInPlayTest game/core/GameWindowDirectoryTest
  game/core/SplashStartTest game/core/EventMessengerTest game/core/DefaultLoadingScreenTest
  content/WorldLookScreenshotTest content/DeckScreenshotTest content/HudScreenshotTest content/WorldLookTest
  content/LowPolyModelsTest)
foreach(test ${web_game_tests_left_out})
  list(REMOVE_ITEM WEB_GAME_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/${test}.cpp)
endforeach()
add_executable(hearthold_web_game_tests ${WEB_GAME_TEST_SOURCES})
hearthold_layer_root(hearthold_web_game_tests PRIVATE tests)
target_link_libraries(hearthold_web_game_tests PRIVATE hearthold_app gtest gtest_main hearthold_warnings)
hearthold_web_nav_link_depends(hearthold_web_game_tests)
target_compile_definitions(hearthold_web_game_tests PRIVATE
  HEARTHOLD_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
  HEARTHOLD_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
target_link_options(hearthold_web_game_tests PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)
# Two habits of the desktop's C library are not the browser's: a test that reads what the game
# told the player captures the standard error stream's file descriptor, which under node is the
# console's, and the local time zone is the browser's own, whatever TZ says.
set(web_game_tests_desktop_only
  GameManagerTest.SavedIndexOutsideTheWorldsStartsTheLastWorldWithRecordsAndSaysSo
  ProgressSurvives.ADamagedChainPositionIsRebuiltFromTheBuiltLevels
  ProgressSurvives.AWholeNewGameAfterAnUnreadableSaveMovesOn
  SaveManagerTest.GoodCopiesRotateThroughThreeKeysAndAnUnreadableDocumentRestoresTheNewest
  StoreFailure.TheGamePlaysOnWithAWarningThatGoesWhenTheStoreRecovers
  FileAnalyticsService.AnUnwritableFileLosesEventsNotTheGameAndIsTriedAgain
  SerializableDateTimeTest.TicksCountTheLocalClockFaceFromYearOne)
list(JOIN web_game_tests_desktop_only ":" web_game_filter)
add_test(NAME web_game_tests COMMAND ${NODE} --no-experimental-fetch $<TARGET_FILE:hearthold_web_game_tests>
  --gtest_filter=-${web_game_filter})

# ---- the game page ------------------------------------------------------------------------------
# hearthold.html/.js/.wasm/.data: one thread, WebGL2, the content, shaders and interface font
# preloaded; the page shell and its script live in web/.

# The page's font holds only the characters the interface bakes (engine::FontAtlas), with their
# kerning and without hinting, which the baker never reads: an eighth of the whole font.
find_program(HEARTHOLD_PYFTSUBSET pyftsubset REQUIRED)
set(HEARTHOLD_PAGE_FONT ${CMAKE_BINARY_DIR}/page-font/Comfortaa-Bold.ttf)
set(page_font_characters
  U+0020-007E U+00B7 U+00D7 U+00DF U+00E0 U+00E4 U+00E8 U+00E9 U+00F6 U+00FC U+2022 U+2026)
list(JOIN page_font_characters "," page_font_unicodes)
add_custom_command(OUTPUT ${HEARTHOLD_PAGE_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page-font
  COMMAND ${HEARTHOLD_PYFTSUBSET} ${HEARTHOLD_UI_FONT} --unicodes=${page_font_unicodes} --layout-features=kern
    --no-hinting --output-file=${HEARTHOLD_PAGE_FONT}
  DEPENDS ${HEARTHOLD_UI_FONT}
  COMMENT "Keeping the interface's characters of the page's font")
add_custom_target(hearthold_page_font DEPENDS ${HEARTHOLD_PAGE_FONT})
# The web tests hold the page's font to the whole one: the same glyphs, measures and kerning.
add_dependencies(hearthold_web_tests hearthold_page_font)
target_compile_definitions(hearthold_web_tests PRIVATE HEARTHOLD_PAGE_FONT="${HEARTHOLD_PAGE_FONT}"
  HEARTHOLD_UI_FONT="${HEARTHOLD_UI_FONT}")

add_executable(hearthold ${CMAKE_SOURCE_DIR}/app/main.cpp)
set_target_properties(hearthold PROPERTIES SUFFIX .html)
target_link_libraries(hearthold PRIVATE hearthold_app hearthold_warnings)
hearthold_web_nav_link_depends(hearthold)
set(page_files
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/page-library.js)
# The content folder holds its builders' sources beside the data: only the data travels.
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/content/*.json
  ${CMAKE_SOURCE_DIR}/assets/shaders/*)
set(preload_options "")
set(preloaded "")
foreach(file ${content_files})
  list(APPEND preload_options "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/${file}@${HEARTHOLD_PAGE_ROOT}/${file}")
  list(APPEND preloaded ${CMAKE_SOURCE_DIR}/${file})
endforeach()
target_link_options(hearthold PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -lidbfs.js
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/page-library.js"
  ${preload_options}
  "SHELL:--preload-file ${HEARTHOLD_PAGE_FONT}@${HEARTHOLD_PAGE_ROOT}/assets/fonts/Comfortaa-Bold.ttf")
add_dependencies(hearthold hearthold_page_font)
set_property(TARGET hearthold APPEND PROPERTY LINK_DEPENDS ${page_files} ${preloaded} ${HEARTHOLD_PAGE_FONT})
