# One place for compile flags shared by every target of the project.
add_library(streetbrawl_options INTERFACE)
target_compile_options(streetbrawl_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
# GCC 12's optimiser reports std::string concatenations in libstdc++ as out-of-bounds or overlapping
# copies and shared_ptr copies as null dereferences (GCC bugs 105329, 105651); the checks are kept in unoptimised builds, where they are exact.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(streetbrawl_options INTERFACE
    $<$<CONFIG:Release,RelWithDebInfo>:-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-null-dereference>)
endif()
if(STREETBRAWL_WERROR)
  target_compile_options(streetbrawl_options INTERFACE -Werror)
endif()
if(STREETBRAWL_SANITIZE)
  target_compile_options(streetbrawl_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(streetbrawl_options INTERFACE -fsanitize=address,undefined)
endif()

# streetbrawl_module(NAME SOURCES... [DEPS targets...]) declares one engine or game library.
function(streetbrawl_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC streetbrawl_options ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# streetbrawl_test(NAME SOURCES... DEPS targets...) declares one GoogleTest program run by ctest.
# Every test program links the shared test support (tests/support), whose World fixture gives each
# test the services of a headless run.
function(streetbrawl_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE streetbrawl_options ${T_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE STREETBRAWL_CONTENT_DIR="${STREETBRAWL_CONTENT_DIR}"
    STREETBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <string> <vector>)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# streetbrawl_bench(NAME SOURCES... DEPS targets...) declares one Google Benchmark program.
function(streetbrawl_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE streetbrawl_options ${B_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE STREETBRAWL_CONTENT_DIR="${STREETBRAWL_CONTENT_DIR}")
endfunction()
