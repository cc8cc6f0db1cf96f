# Warnings for every target of ours: hw_warnings(target)
function(hw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
endfunction()

# Declares a static library from every source file of the calling folder:
#   hw_library(engine_core DEPS ... PUBLIC_DEPS ...)
# The include root is the repository root, so includes read "engine/core/World.h".
function(hw_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  hw_warnings(${name})
endfunction()

# Declares one test program from the .cpp files of the calling folder and registers its
# cases with CTest:  hw_test(test_engine_core DEPS engine_core)
function(hw_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HW_SOURCE_ASSETS_DIR="${HW_SOURCE_ASSETS_DIR}"
                                             HW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  hw_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# Declares one benchmark program: hw_bench(bench_frame SOURCES a.cpp DEPS engine_core)
function(hw_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE HW_SOURCE_ASSETS_DIR="${HW_SOURCE_ASSETS_DIR}")
  hw_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY HW_BENCHMARKS ${name})
endfunction()
