# The test creative's screenshots: the real harborworks plays ad_shots.txt in its window under
# Xvfb at 540x960 and writes OUT_DIR/ad_counting.png, ad_done.png and ad_banner.png.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${OUT_DIR}")
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "ad shots: xvfb-run is missing (./dev setup installs it)")
endif()
set(shots ad_counting.png ad_done.png ad_banner.png)
set(prefs "${OUT_DIR}/adshots.sqlite3")
foreach(attempt RANGE 1 2)
  file(REMOVE "${prefs}" "${prefs}-wal" "${prefs}-shm")
  foreach(shot IN LISTS shots)
    file(REMOVE "${OUT_DIR}/${shot}")
  endforeach()
  execute_process(
    COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x2048x24"
            "${HARBORWORKS}" --script "${SCRIPT}" --size 540x960 --hidden --assets "${ASSETS}"
            --prefs "${prefs}" --ad demo=rewarded --ad length=6 --ad delivery=timer
    WORKING_DIRECTORY "${OUT_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 280)
  set(missing "")
  foreach(shot IN LISTS shots)
    if(NOT EXISTS "${OUT_DIR}/${shot}")
      list(APPEND missing ${shot})
    endif()
  endforeach()
  if(result EQUAL 0 AND NOT missing)
    return()
  endif()
  message(STATUS "ad shots: attempt ${attempt} failed (${result}), missing ${missing}:\n${output}")
endforeach()
message(FATAL_ERROR "ad shots: no ${missing} (exit ${result})")
