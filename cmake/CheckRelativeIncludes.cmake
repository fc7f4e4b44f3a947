# Run on every build (cmake -P, from the repository root): an include spelled relative to its own
# file ("../game/core/World.h") would step around the layers' include roots, so it stops the build.
file(GLOB_RECURSE sources engine/*.h engine/*.cpp game/*.h game/*.cpp content/*.h content/*.cpp
     app/*.h app/*.cpp)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.")
  if(lines)
    string(APPEND found "\n  ${source}: ${lines}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "includes must be spelled from the repository root, not relative:${found}")
endif()
