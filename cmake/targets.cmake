# kv_precompile(TARGET): gives the target the precompiled KV_HEADERS. The first target to ask makes them.
set(KV_HEADERS <algorithm> <array> <bitset> <chrono> <deque> <functional> <map> <memory> <optional> <span>
               <string> <variant> <vector>)
function(kv_precompile target)
  get_property(maker GLOBAL PROPERTY "maker of ${KV_HEADERS}")
  if(maker)
    target_precompile_headers(${target} REUSE_FROM ${maker})
  else()
    target_precompile_headers(${target} PRIVATE ${KV_HEADERS})
    set_property(GLOBAL PROPERTY "maker of ${KV_HEADERS}" ${target})
  endif()
endfunction()

# kv_library(NAME DIRECTORY DEPENDENCY...): the library kv_NAME, of all sources in the directory but
# the *_main.cpp ones.
function(kv_library name directory)
  file(GLOB sources CONFIGURE_DEPENDS ${directory}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  add_library(kv_${name} STATIC ${sources})
  target_link_libraries(kv_${name} PUBLIC ${ARGN})
  kv_precompile(kv_${name})
endfunction()

# kv_programs(FOLDER DEPENDENCY...): the library of src/programs/FOLDER, and the program NAME for each
# NAME_main.cpp in it. The target `programs` builds them all.
add_custom_target(programs)
function(kv_programs folder)
  kv_library(${folder} programs/${folder} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KV_PROGRAM_LIBRARIES kv_${folder})
  file(GLOB mains CONFIGURE_DEPENDS programs/${folder}/*_main.cpp)
  foreach(main ${mains})
    string(REGEX REPLACE ".*/(.*)_main\\.cpp" "\\1" name ${main})
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE kv_${folder})
    kv_precompile(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    add_dependencies(programs ${name})
    install(TARGETS ${name})
  endforeach()
endfunction()
