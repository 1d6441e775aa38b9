# Settings shared by every target of the project, on one interface target, ondapost_common,
# that the top-level CMakeLists.txt links into every target it and its folders create
# (link_libraries): the source root as include directory, the warnings, -Werror when asked, the
# generated version header and the sanitizer or fuzzing instrumentation of the build.

# Off by default, so that a person building a release with a newer compiler (and its new
# warnings) still gets a program; the presets developers use and CI turn it on.
option(ONDAPOST_WERROR "Treat warnings as errors" OFF)

set(ONDAPOST_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wcast-qual -Wformat=2 -Wundef -Wnull-dereference)
set(ONDAPOST_CXX_WARNINGS -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)

# Which warnings a target gets: "strict" (the project's code: libraries, programs, fuzz
# targets) or "general" (-Wall -Wextra: tests and benchmarks, where the conversion warnings only
# fight the assertion and benchmark macros). A folder sets it for its targets with
# set_property(DIRECTORY PROPERTY ONDAPOST_WARNINGS general); a target may set its own.
define_property(TARGET PROPERTY ONDAPOST_WARNINGS INHERITED)
define_property(DIRECTORY PROPERTY ONDAPOST_WARNINGS INHERITED)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY ONDAPOST_WARNINGS strict)

# Gives one target the strict warnings whatever its folder's default.
function(ondapost_warnings target)
  set_property(TARGET ${target} PROPERTY ONDAPOST_WARNINGS strict)
endfunction()

add_library(ondapost_common INTERFACE)
target_include_directories(ondapost_common INTERFACE
    ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
set(strict_warnings "$<STREQUAL:$<TARGET_PROPERTY:ONDAPOST_WARNINGS>,strict>")
target_compile_options(ondapost_common INTERFACE
    -Wall -Wextra
    "$<${strict_warnings}:${ONDAPOST_WARNINGS}>"
    "$<$<AND:${strict_warnings},$<COMPILE_LANGUAGE:CXX>>:${ONDAPOST_CXX_WARNINGS}>"
    $<$<BOOL:${ONDAPOST_WERROR}>:-Werror>)

option(ONDAPOST_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ONDAPOST_SANITIZE)
  # Every finding stops the run: a report that lets the test carry on would pass unnoticed.
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  target_compile_options(ondapost_common INTERFACE ${sanitizer_flags})
  target_link_options(ondapost_common INTERFACE ${sanitizer_flags})
endif()

# Fuzz builds (clang only): every target gets coverage instrumentation; only the fuzz
# executables link the libFuzzer driver (ondapost_add_fuzzer).
option(ONDAPOST_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(ONDAPOST_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ONDAPOST_FUZZ needs clang")
  endif()
  # Every finding is fatal, so that libFuzzer records it as a crash instead of going on.
  target_compile_options(ondapost_common INTERFACE
      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  target_link_options(ondapost_common INTERFACE -fsanitize=address,undefined
      -fno-sanitize-recover=all)
endif()

# The versions, each in one place: the library's is VOSTEL_VERSION_TEXT of include/vostel.h (read
# by the top-level CMakeLists.txt), the program's is the project's version; the program's code
# reads it from the generated program_version.h.
configure_file(${PROJECT_SOURCE_DIR}/cmake/program_version.h.in
    ${PROJECT_BINARY_DIR}/generated/program_version.h @ONLY)

# Registers a GoogleTest executable, with the helpers of tests/support. Its main (tests/support/test_main.cpp) gives every test
# process scaled-down waits, a registry store of its own and no proxy, so no test touches the
# user's own files or sits through a real wait. QT_CORE gives the process a QCoreApplication too;
# LABELS are given to each of its tests (ctest -L).
function(ondapost_add_gtest target)
  cmake_parse_arguments(ARG "QT_CORE" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(ARG_QT_CORE)
    add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:ondapost_test_main_qt>)
    target_link_libraries(${target} PRIVATE Qt6::Core)
  else()
    add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:ondapost_test_main>)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ondapost_test_support GTest::gtest
      GTest::gmock)
  if(ARG_LABELS)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
        LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

function(ondapost_add_fuzzer target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY ONDAPOST_FUZZERS ${target})
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt, in name order: a
# folder joins the build by getting one.
function(ondapost_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(entry IN LISTS entries)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
