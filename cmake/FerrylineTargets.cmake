# Helpers that keep one library per layer and one test binary per source folder.
# Sources are globbed so that adding a file to a folder needs no CMake edit.

# fl_library(<name> <folder>... [DEPS ...] [EXCLUDE <regex>...]) builds the layer <name> from
# src/<folder>/ for each folder given, leaving out the files whose path matches an EXCLUDE regex
# (sources of another platform). A folder that is absent or still empty adds nothing, so a module
# folder can be listed before its first file exists.
function(fl_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  set(sources "")
  set(headers "")
  foreach(folder ${ARG_UNPARSED_ARGUMENTS})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    file(GLOB_RECURSE folder_headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
    list(APPEND sources ${folder_sources})
    list(APPEND headers ${folder_headers})
  endforeach()
  list(REMOVE_DUPLICATES sources)
  list(REMOVE_DUPLICATES headers)
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
    list(FILTER headers EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # Header-only (or not yet written) layers still give dependants their include path.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# fl_test(<name> <folder> [DEPS ...]) builds tests/<folder>/*.cpp into one GoogleTest binary;
# nothing when the folder has no tests yet.
function(fl_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  # Fixture files are found from here: __FILE__ may be relative (ccache's base_dir rewrites it).
  target_compile_definitions(${name} PRIVATE FL_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} fl_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  # Run from the build root: a compiler cache may give __FILE__ relative to it.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
                       PROPERTIES ENVIRONMENT "FL_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# Components register themselves by name from their headers, so a document can only name a type
# whose code is linked. Executables that load content link the layers that hold components whole.
# (The libraries stay on the normal link line too, which brings their own dependencies; an archive
# member already loaded whole is not loaded again.)
function(fl_link_whole target)
  foreach(library ${ARGN})
    get_target_property(kind ${library} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      target_link_options(${target} PRIVATE "-Wl,--whole-archive,$<TARGET_FILE:${library}>,--no-whole-archive")
    endif()
    target_link_libraries(${target} PRIVATE ${library})
  endforeach()
endfunction()

# Every layer that holds component types, bottom to top: what a content-loading executable links whole.
set(FL_COMPONENT_LAYERS fl_platform fl_content fl_systems fl_game fl_sim)

# A headless tool is started over and over (each runner script, each level check, each replay),
# so its start-up is part of its speed: linked fully static, it has no dynamic loader to run, no
# shared library to map and no symbol to bind or relocate. That suits them because they load
# nothing at run time (no HTTP library, no GL driver). The window and the tests stay dynamic: the
# GL drivers a window loads bring their own runtime. Sanitizer builds stay dynamic too, as their
# runtimes expect it.
function(fl_static_executable target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT FL_SANITIZE AND NOT EMSCRIPTEN)
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
