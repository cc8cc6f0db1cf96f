# The factory scene's screenshots with the real executable, in three steps:
#   -DMODE=setup: plays scene_setup.txt headless into OUT_DIR/setup.sqlite3 (on a clock in
#                 2027: the window runs on today's clock and finds no time away)
#   -DMODE=fresh: a fresh game in the window under Xvfb: OUT_DIR/fresh.png
#   -DMODE=tour:  scene_tour.txt in the window on a copy of that save: OUT_DIR/full.png,
#                 timed.png and portal.png, and what the run printed in OUT_DIR/tour.log (the
#                 draw calls of every shot among it)
#   cmake -DHARBORWORKS=<exe> -DASSETS=<dir> -DOUT_DIR=<dir> -DSCRIPTS=<dir> -DMODE=...
#         -P TakeSceneShots.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var HARBORWORKS ASSETS OUT_DIR SCRIPTS MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "TakeSceneShots: -D${var}=... is required")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT_DIR}")
if(MODE STREQUAL "setup")
  set(save "${OUT_DIR}/setup.sqlite3")
  file(REMOVE "${save}" "${save}-wal" "${save}-shm")
  execute_process(COMMAND "${HARBORWORKS}" headless --strict --script "${SCRIPTS}/scene_setup.txt"
                          --assets "${ASSETS}" --prefs "${save}" --clock 1800000000
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output TIMEOUT 200)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scene shots: the setup script failed (${result}):\n${output}")
  endif()
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../support/XvfbRun.cmake")
if(MODE STREQUAL "fresh")
  set(shots "${OUT_DIR}/fresh.png")
  set(from "")
else()
  set(shots "${OUT_DIR}/full.png" "${OUT_DIR}/timed.png" "${OUT_DIR}/portal.png")
  set(from FROM "${OUT_DIR}/setup.sqlite3")
endif()
set(prefs "${OUT_DIR}/window_${MODE}.sqlite3")
# 60 frames a second of game time on the engine's own seed, ads loading on frames: as the
# headless replay of SceneShotTest.cpp plays.
hw_xvfb_run(LABEL "scene shots ${MODE}" ATTEMPTS 2 TIMEOUT 500 OUTPUTS ${shots}
            SAVE "${prefs}" ${from} WORKING_DIRECTORY "${OUT_DIR}" LOG "${OUT_DIR}/${MODE}.log"
            COMMAND "${HARBORWORKS}" --strict --script "${SCRIPTS}/scene_${MODE}.txt" --size 540x960
                    --hidden --assets "${ASSETS}" --prefs "${prefs}" --ad delivery=timer)
if(NOT HW_XVFB_RESULT EQUAL 0 OR HW_XVFB_MISSING)
  message(FATAL_ERROR "scene shots ${MODE}: no ${HW_XVFB_MISSING} (exit ${HW_XVFB_RESULT})")
endif()
