# hw_cached_deps(VAR SCRIPT WHAT): the prefix of libraries that SCRIPT builds from Debian's source
# packages into a cache folder outside the repository (once per machine, then found there).
# SCRIPT prints the prefix on its last line and marks it complete with a `.complete` file; VAR
# is a cache variable, so a configured tree asks again only when the prefix has gone.
function(hw_cached_deps var script what)
  set(${var} "" CACHE PATH "Prefix of ${what} (${script})")
  if(${var} AND EXISTS "${${var}}/.complete")
    return()
  endif()
  message(STATUS "preparing ${what} (${script})")
  execute_process(COMMAND "${CMAKE_SOURCE_DIR}/${script}"
                  OUTPUT_VARIABLE deps_output RESULT_VARIABLE deps_result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE ".*\n" "" deps_prefix "${deps_output}")
  if(NOT deps_result EQUAL 0 OR NOT EXISTS "${deps_prefix}/.complete")
    message(FATAL_ERROR "building ${what} failed (${script})")
  endif()
  set(${var} "${deps_prefix}" CACHE PATH "" FORCE)
endfunction()
