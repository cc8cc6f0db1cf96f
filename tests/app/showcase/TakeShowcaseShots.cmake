# Takes the showcase's screenshots with the real executable on a virtual X display, one per
# size, for the pixel checks of test_app_showcase_shots (CTest fixture "showcase_shots"):
#
#   cmake -DHARBORWORKS=<exe> -DASSETS=<dir> -DOUT_DIR=<dir> -DFRAMES=30
#         -DSIZES=540x960,1080x1920 -P TakeShowcaseShots.cmake
#
# Writes OUT_DIR/showcase_<size>.png (../support/XvfbRun.cmake runs the executable).
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../support/XvfbRun.cmake")

foreach(var HARBORWORKS ASSETS OUT_DIR FRAMES SIZES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "TakeShowcaseShots: -D${var}=... is required")
  endif()
endforeach()

string(REPLACE "," ";" sizes "${SIZES}")
file(MAKE_DIRECTORY "${OUT_DIR}")
foreach(size IN LISTS sizes)
  set(png "${OUT_DIR}/showcase_${size}.png")
  hw_xvfb_run(LABEL "showcase ${size}" ATTEMPTS 3 TIMEOUT 60 OUTPUTS "${png}"
              COMMAND "${HARBORWORKS}" --scene Showcase --frames ${FRAMES} --size ${size}
                      --screenshot "${png}" --hidden --assets "${ASSETS}"
                      --prefs "${OUT_DIR}/showcase_prefs.sqlite3")
  if(NOT HW_XVFB_RESULT EQUAL 0 OR HW_XVFB_MISSING)
    message(FATAL_ERROR "showcase screenshots: harborworks --size ${size} did not save ${png} "
                        "(exit ${HW_XVFB_RESULT})")
  endif()
  message(STATUS "showcase ${size}: saved ${png}")
endforeach()
