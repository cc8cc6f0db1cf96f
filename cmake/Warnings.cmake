# Warnings for every target of ours: hw_warnings(target)
function(hw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                           $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
endfunction()

# Declares a static library from every source file of the calling folder:
#   hw_library(engine_core DEPS ... PUBLIC_DEPS ...)
# Subfolders are included unless FLAT is given (a folder whose subfolders are libraries of
# their own). The include root is the repository root, so includes read "engine/core/World.h".
# Sources in a web/ subfolder build only for the browser; DESKTOP_ONLY names the files the
# browser build leaves out (a store or device the browser does not have).
function(hw_library name)
  cmake_parse_arguments(ARG "FLAT" "" "DEPS;PUBLIC_DEPS;DESKTOP_ONLY" ${ARGN})
  if(ARG_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(EMSCRIPTEN)
    foreach(file IN LISTS ARG_DESKTOP_ONLY)
      list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    endforeach()
  else()
    foreach(file IN LISTS sources)
      file(RELATIVE_PATH relative "${CMAKE_CURRENT_SOURCE_DIR}" "${file}")
      if(relative MATCHES "(^|/)web/")
        list(REMOVE_ITEM sources "${file}")
      endif()
    endforeach()
  endif()
  if(NOT sources)
    # A folder that holds only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  hw_warnings(${name})
endfunction()

# Declares one test program from the .cpp files of the calling folder and registers its
# cases with CTest:  hw_test(test_engine_core DEPS engine_core)
# SYSTEM_LEAKS: the program opens the window system (X11, D-Bus, Mesa), whose libraries keep
# allocations to the end of the process; sanitizer builds then skip leak detection for it.
# PROPERTIES: more CTest properties for every case (FIXTURES_REQUIRED name ...).
function(hw_test name)
  cmake_parse_arguments(ARG "SYSTEM_LEAKS" "" "DEPS;SOURCES;PROPERTIES" ${ARGN})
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
  set(environment "")
  if(HW_SANITIZE AND ARG_SYSTEM_LEAKS)
    set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  # A parameterised case is named by its suite's name generator (tests/common/CaseName.h), never
  # by its parameter's printed bytes, so CTest names stay the same from build to build.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 120 ${environment} ${ARG_PROPERTIES})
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
