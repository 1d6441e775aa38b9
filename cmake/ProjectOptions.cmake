# Warnings, sanitizers and small helpers shared by every target of the project.

set(ONDAPOST_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wcast-qual -Wformat=2 -Wundef -Wnull-dereference)
set(ONDAPOST_CXX_WARNINGS -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)

# Applies the project's warning set to a target (C or C++).
function(ondapost_warnings target)
  target_compile_options(${target} PRIVATE
      ${ONDAPOST_WARNINGS}
      $<$<COMPILE_LANGUAGE:CXX>:${ONDAPOST_CXX_WARNINGS}>
      $<$<BOOL:${ONDAPOST_WERROR}>:-Werror>)
endfunction()

option(ONDAPOST_WERROR "Treat warnings as errors" ON)

if(ONDAPOST_SANITIZE)
  # Every finding stops the run: a report that lets the test carry on would pass unnoticed.
  set(ONDAPOST_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${ONDAPOST_SANITIZER_FLAGS})
  add_link_options(${ONDAPOST_SANITIZER_FLAGS})
endif()

# Registers a GoogleTest executable. Its main (tests/support/test_main.cpp) gives every test
# process scaled-down waits, a registry store of its own and no proxy, so no test touches the
# user's own files or sits through a real wait. QT_CORE gives the process a QCoreApplication too.
function(ondapost_add_gtest target)
  cmake_parse_arguments(ARG "QT_CORE" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_QT_CORE)
    add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:ondapost_test_main_qt>)
    target_link_libraries(${target} PRIVATE Qt6::Core)
  else()
    add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:ondapost_test_main>)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  # Tests keep the general warnings; the strict conversion ones only fight the assertion macros.
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${ONDAPOST_WERROR}>:-Werror>)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Fuzz builds (clang only): every library gets coverage instrumentation; only the fuzz
# executables link the libFuzzer driver.
if(ONDAPOST_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ONDAPOST_FUZZ needs clang")
  endif()
  # Every finding is fatal, so that libFuzzer records it as a crash instead of going on.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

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
