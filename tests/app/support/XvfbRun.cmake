# The real executable on a virtual X display, for the scripts (cmake -P) that take the
# screenshot tests' shots: include() it, then
#
#   hw_xvfb_run(LABEL <text> ATTEMPTS <n> TIMEOUT <seconds> OUTPUTS <file>...
#               [SAVE <prefs> [FROM <save>]] [WORKING_DIRECTORY <dir>] [LOG <file>]
#               COMMAND <arg>...)
#
# runs COMMAND under `xvfb-run -a` (a 1280x2048 screen) until it exits 0 having written every
# file of OUTPUTS, at most ATTEMPTS times: parallel test runs may race for the same display
# number. Before each attempt the OUTPUTS are removed and, with SAVE, the saved game too (a
# copy of FROM when given), so every attempt starts alike. A failed attempt prints what the
# program said; with LOG, each attempt's output is also written to that file. Sets HW_XVFB_RESULT (the last exit status) and HW_XVFB_MISSING (the outputs
# not written) in the caller. A machine without xvfb-run or xauth fails here, loudly: the
# packages are part of the setup (./dev setup), so missing ones are a broken machine.
function(hw_xvfb_run)
  cmake_parse_arguments(ARG "" "LABEL;ATTEMPTS;TIMEOUT;SAVE;FROM;WORKING_DIRECTORY;LOG"
                        "OUTPUTS;COMMAND" ${ARGN})
  find_program(XVFB_RUN xvfb-run)
  find_program(XAUTH xauth)
  if(NOT XVFB_RUN OR NOT XAUTH)
    message(FATAL_ERROR "${ARG_LABEL}: xvfb-run or xauth is missing - install the Debian "
                        "packages xvfb and xauth (./dev setup does)")
  endif()
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ".")
  endif()
  foreach(attempt RANGE 1 ${ARG_ATTEMPTS})
    file(REMOVE ${ARG_OUTPUTS})
    if(ARG_SAVE)
      file(REMOVE "${ARG_SAVE}" "${ARG_SAVE}-wal" "${ARG_SAVE}-shm")
      if(ARG_FROM)
        file(COPY_FILE "${ARG_FROM}" "${ARG_SAVE}")
      endif()
    endif()
    execute_process(
      COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x2048x24" ${ARG_COMMAND}
      WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}"
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output
      TIMEOUT ${ARG_TIMEOUT})
    if(ARG_LOG)
      file(WRITE "${ARG_LOG}" "${output}")
    endif()
    set(missing "")
    foreach(file IN LISTS ARG_OUTPUTS)
      if(NOT EXISTS "${file}")
        get_filename_component(name "${file}" NAME)
        list(APPEND missing ${name})
      endif()
    endforeach()
    if(result EQUAL 0 AND NOT missing)
      break()
    endif()
    message(STATUS "${ARG_LABEL}: attempt ${attempt} failed (${result}), missing ${missing}:\n${output}")
  endforeach()
  set(HW_XVFB_RESULT "${result}" PARENT_SCOPE)
  set(HW_XVFB_MISSING "${missing}" PARENT_SCOPE)
endfunction()
