# The factory scene's screenshots with the real executable:
#   -DMODE=setup: plays scene_setup.txt headless into OUT_DIR/setup.sqlite3 (on a clock in
#                 2027: the window runs on today's clock and finds no time away), then from it
#                 OUT_DIR/pile.sqlite3 (pile_wait.txt: six boxes piled) and
#                 OUT_DIR/tower.sqlite3 (tower_timer.txt: the second factory's timer started)
#   -DMODE=fresh: a fresh game in the window under Xvfb: OUT_DIR/fresh.png
#   -DMODE=first: scene_first.txt, a fresh game's first minute: burst.png, earn.png, second.png
#   -DMODE=tablet: scene_tablet.txt at 768x1024: tablet_second.png
#   -DMODE=tour:  scene_tour.txt in the window on a copy of the setup save: OUT_DIR/full.png,
#                 timed.png and portal.png, and what the run printed in OUT_DIR/tour.log (the
#                 draw calls of every shot among it)
#   -DMODE=boxes: scene_boxes.txt on a copy of the pile save: pile.png, boxes.png
#   -DMODE=tower: scene_tower.txt on a copy of the tower save a day later: tower.png
#   cmake -DHARBORWORKS=<exe> -DASSETS=<dir> -DOUT_DIR=<dir> -DSCRIPTS=<dir> -DMODE=...
#         -P TakeSceneShots.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var HARBORWORKS ASSETS OUT_DIR SCRIPTS MODE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "TakeSceneShots: -D${var}=... is required")
  endif()
endforeach()
file(MAKE_DIRECTORY "${OUT_DIR}")

# Plays `script` headless on `save` (created or continued) at `clock`.
function(play_headless script save clock)
  execute_process(COMMAND "${HARBORWORKS}" headless --strict --script "${SCRIPTS}/${script}"
                          --assets "${ASSETS}" --prefs "${save}" --clock ${clock}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output TIMEOUT 200)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scene shots: ${script} failed (${result}):\n${output}")
  endif()
endfunction()

if(MODE STREQUAL "setup")
  set(save "${OUT_DIR}/setup.sqlite3")
  foreach(name setup pile tower)
    file(REMOVE "${OUT_DIR}/${name}.sqlite3" "${OUT_DIR}/${name}.sqlite3-wal"
         "${OUT_DIR}/${name}.sqlite3-shm")
  endforeach()
  play_headless(scene_setup.txt "${save}" 1800000000)
  # Copies of a closed store (the quit checkpointed it into the main file).
  file(COPY_FILE "${save}" "${OUT_DIR}/pile.sqlite3")
  play_headless(pile_wait.txt "${OUT_DIR}/pile.sqlite3" 1800000030)
  file(COPY_FILE "${save}" "${OUT_DIR}/tower.sqlite3")
  play_headless(tower_timer.txt "${OUT_DIR}/tower.sqlite3" 1800000030)
  return()
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../support/XvfbRun.cmake")
set(size 540x960)
set(from "")
set(clock "")
if(MODE STREQUAL "fresh")
  set(shots "${OUT_DIR}/fresh.png")
elseif(MODE STREQUAL "first")
  set(shots "${OUT_DIR}/burst.png" "${OUT_DIR}/earn.png" "${OUT_DIR}/second.png")
elseif(MODE STREQUAL "tablet")
  set(shots "${OUT_DIR}/tablet_second.png")
  set(size 768x1024)
elseif(MODE STREQUAL "boxes")
  set(shots "${OUT_DIR}/pile.png" "${OUT_DIR}/boxes.png")
  set(from FROM "${OUT_DIR}/pile.sqlite3")
  set(clock --clock 1800000140)
elseif(MODE STREQUAL "tower")
  set(shots "${OUT_DIR}/tower.png")
  set(from FROM "${OUT_DIR}/tower.sqlite3")
  set(clock --clock 1800090000)  # a day later: the timer has run out meanwhile
else()
  set(shots "${OUT_DIR}/full.png" "${OUT_DIR}/timed.png" "${OUT_DIR}/portal.png")
  set(from FROM "${OUT_DIR}/setup.sqlite3")
endif()
set(prefs "${OUT_DIR}/window_${MODE}.sqlite3")
# 60 frames a second of game time on the engine's own seed, ads loading on frames: as the
# headless replay of SceneShotTest.cpp plays.
hw_xvfb_run(LABEL "scene shots ${MODE}" ATTEMPTS 2 TIMEOUT 500 OUTPUTS ${shots}
            SAVE "${prefs}" ${from} WORKING_DIRECTORY "${OUT_DIR}" LOG "${OUT_DIR}/${MODE}.log"
            COMMAND "${HARBORWORKS}" --strict --script "${SCRIPTS}/scene_${MODE}.txt" --size ${size}
                    --hidden --assets "${ASSETS}" --prefs "${prefs}" --ad delivery=timer ${clock})
if(NOT HW_XVFB_RESULT EQUAL 0 OR HW_XVFB_MISSING)
  message(FATAL_ERROR "scene shots ${MODE}: no ${HW_XVFB_MISSING} (exit ${HW_XVFB_RESULT})")
endif()
