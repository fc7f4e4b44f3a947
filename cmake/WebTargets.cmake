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
