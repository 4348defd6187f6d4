# Settings of the browser build (Emscripten).

# -Oz or -O3 for every file of the shipped wasm, chosen by measurement (README: the web build).
# It comes after the build type's flags, so it is the one that counts.
set(FL_WEB_OPTIMIZE "-Oz" CACHE STRING "Optimisation of the shipped wasm")
add_compile_options(${FL_WEB_OPTIMIZE})

# Header-only libraries from the build machine for the browser build. Their folder (/usr/include)
# cannot go on the include path whole: its C library headers would shadow Emscripten's own. Only
# the libraries' own folders are linked into a folder of the build tree.
set(FL_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${FL_HOST_HEADERS}")
foreach(folder nlohmann stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${FL_HOST_HEADERS}/${folder}" SYMBOLIC)
endforeach()
add_library(fl_host_headers INTERFACE)
target_include_directories(fl_host_headers SYSTEM INTERFACE "${FL_HOST_HEADERS}")
add_library(nlohmann_json::nlohmann_json ALIAS fl_host_headers)

# Its standard library lacks floating-point <charconv>: every file gets the overloads from
# src/platform/web/StdFloatCharconv.h.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/web/StdFloatCharconv.h")
