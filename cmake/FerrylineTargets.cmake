# Helpers that keep one library per source folder and one test binary per library.
# Sources are globbed so that adding a file to a folder needs no CMake edit.

# fl_library(<name> <folder> [DEPS ...])
function(fl_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY ${FL_RING_REPEATS})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # Header-only (or not yet written) folders still give dependants their include path.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# fl_test(<name> <folder> [DEPS ...]) builds tests/<folder>/*.cpp into one GoogleTest binary.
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
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "FL_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# Components register themselves by name from their headers, so a document can only name a type
# whose code is linked. Executables that load content link the game libraries whole.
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
