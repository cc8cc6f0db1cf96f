# The window gallery's two steps with the real executable:
#   -DMODE=save: plays gallery_setup.txt headless into OUT_DIR/base.sqlite3 (a save with
#                progress, on a clock in 2027: the windowed runs on today's clock and the
#                probes on the save's own find no time away, so no offline offer covers the HUD)
#   -DMODE=shot: opens every window of WINDOWS (a comma list) in turn over the factory at
#                SIZE under Xvfb, on a copy of that save, and writes OUT_DIR/<Window>_<SIZE>.png
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../support/XvfbRun.cmake")
file(MAKE_DIRECTORY "${OUT_DIR}")
if(MODE STREQUAL "save")
  file(REMOVE "${OUT_DIR}/base.sqlite3" "${OUT_DIR}/base.sqlite3-wal" "${OUT_DIR}/base.sqlite3-shm")
  execute_process(COMMAND "${HARBORWORKS}" headless --strict --script "${SCRIPT}" --assets "${ASSETS}"
                          --prefs "${OUT_DIR}/base.sqlite3" --seed 7 --clock 1800000000
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output TIMEOUT 100)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gallery: the setup script failed (${result}):\n${output}")
  endif()
  return()
endif()

# One run per size: every window of WINDOWS in turn, each shot OUT_DIR/<Window>_<SIZE>.png.
set(prefs "${OUT_DIR}/gallery_${SIZE}.sqlite3")
string(REPLACE "," ";" windows "${WINDOWS}")
set(shots "")
foreach(window IN LISTS windows)
  list(APPEND shots "${OUT_DIR}/${window}_${SIZE}.png")
endforeach()
hw_xvfb_run(LABEL "gallery ${SIZE}" ATTEMPTS 3 TIMEOUT 500
            SAVE "${prefs}" FROM "${OUT_DIR}/base.sqlite3" OUTPUTS ${shots}
            COMMAND "${HARBORWORKS}" --window "${WINDOWS}" --gallery "${OUT_DIR}" --size ${SIZE}
                    --hidden --assets "${ASSETS}" --prefs "${prefs}")
if(NOT HW_XVFB_RESULT EQUAL 0 OR HW_XVFB_MISSING)
  message(FATAL_ERROR "gallery: at ${SIZE} no shot of ${HW_XVFB_MISSING} (exit ${HW_XVFB_RESULT})")
endif()
