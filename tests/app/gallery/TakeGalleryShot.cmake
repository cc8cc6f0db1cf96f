# The window gallery's two steps with the real executable:
#   -DMODE=save: plays gallery_setup.txt headless into OUT_DIR/base.sqlite3 (a save with
#                progress, on a clock in 2027: the windowed runs on today's clock and the
#                probes on the save's own find no time away, so no offline offer covers the HUD)
#   -DMODE=shot: opens every window of WINDOWS (a comma list) in turn over the factory at
#                SIZE under Xvfb, on a copy of that save, and writes OUT_DIR/<Window>_<SIZE>.png
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY "${OUT_DIR}")
if(MODE STREQUAL "save")
  file(REMOVE "${OUT_DIR}/base.sqlite3" "${OUT_DIR}/base.sqlite3-wal" "${OUT_DIR}/base.sqlite3-shm")
  execute_process(COMMAND "${HARBORWORKS}" headless --script "${SCRIPT}" --assets "${ASSETS}"
                          --prefs "${OUT_DIR}/base.sqlite3" --seed 7 --clock 1800000000
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output TIMEOUT 100)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gallery: the setup script failed (${result}):\n${output}")
  endif()
  return()
endif()

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "gallery: xvfb-run is missing (./dev setup installs it)")
endif()
# One run per size: every window of WINDOWS in turn, each shot OUT_DIR/<Window>_<SIZE>.png.
set(prefs "${OUT_DIR}/gallery_${SIZE}.sqlite3")
string(REPLACE "," ";" windows "${WINDOWS}")
foreach(attempt RANGE 1 3)
  foreach(window IN LISTS windows)
    file(REMOVE "${OUT_DIR}/${window}_${SIZE}.png")
  endforeach()
  file(REMOVE "${prefs}" "${prefs}-wal" "${prefs}-shm")
  file(COPY_FILE "${OUT_DIR}/base.sqlite3" "${prefs}")
  execute_process(
    COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x2048x24"
            "${HARBORWORKS}" --window "${WINDOWS}" --gallery "${OUT_DIR}" --size ${SIZE}
            --hidden --assets "${ASSETS}" --prefs "${prefs}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 500)
  set(missing "")
  foreach(window IN LISTS windows)
    if(NOT EXISTS "${OUT_DIR}/${window}_${SIZE}.png")
      list(APPEND missing ${window})
    endif()
  endforeach()
  if(result EQUAL 0 AND NOT missing)
    break()
  endif()
  message(STATUS "gallery ${SIZE}: attempt ${attempt} failed (${result}), missing ${missing}:\n${output}")
endforeach()
if(NOT result EQUAL 0 OR missing)
  message(FATAL_ERROR "gallery: at ${SIZE} no shot of ${missing} (exit ${result})")
endif()
