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
  execute_process(COMMAND "${HARBORWORKS}" headless --script "${SCRIPTS}/scene_setup.txt"
                          --assets "${ASSETS}" --prefs "${save}" --clock 1800000000
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output TIMEOUT 200)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scene shots: the setup script failed (${result}):\n${output}")
  endif()
  return()
endif()

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "scene shots: xvfb-run is missing (./dev setup installs it)")
endif()
if(MODE STREQUAL "fresh")
  set(shots fresh.png)
else()
  set(shots full.png timed.png portal.png)
endif()
set(prefs "${OUT_DIR}/window_${MODE}.sqlite3")
# Parallel test runs may race for the same display number: try again on a failed start.
foreach(attempt RANGE 1 2)
  file(REMOVE "${prefs}" "${prefs}-wal" "${prefs}-shm")
  if(MODE STREQUAL "tour")
    file(COPY_FILE "${OUT_DIR}/setup.sqlite3" "${prefs}")
  endif()
  foreach(shot IN LISTS shots)
    file(REMOVE "${OUT_DIR}/${shot}")
  endforeach()
  # 60 frames a second of game time on the engine's own seed, ads loading on frames: as the
  # headless replay of SceneShotTest.cpp plays.
  execute_process(
    COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x2048x24"
            "${HARBORWORKS}" --script "${SCRIPTS}/scene_${MODE}.txt" --size 540x960 --hidden
            --assets "${ASSETS}" --prefs "${prefs}" --ad delivery=timer
    WORKING_DIRECTORY "${OUT_DIR}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 500)
  file(WRITE "${OUT_DIR}/${MODE}.log" "${output}")
  set(missing "")
  foreach(shot IN LISTS shots)
    if(NOT EXISTS "${OUT_DIR}/${shot}")
      list(APPEND missing ${shot})
    endif()
  endforeach()
  if(result EQUAL 0 AND NOT missing)
    return()
  endif()
  message(STATUS "scene shots ${MODE}: attempt ${attempt} failed (${result}), missing ${missing}:\n${output}")
endforeach()
message(FATAL_ERROR "scene shots ${MODE}: no ${missing} (exit ${result})")
