# Takes the showcase's screenshots with the real executable on a virtual X display, one per
# size, for the pixel checks of test_app_showcase_shots (CTest fixture "showcase_shots"):
#
#   cmake -DHARBORWORKS=<exe> -DASSETS=<dir> -DOUT_DIR=<dir> -DFRAMES=30
#         -DSIZES=540x960,1080x1920 -P TakeShowcaseShots.cmake
#
# Writes OUT_DIR/showcase_<size>.png. A machine without xvfb-run or xauth fails here, loudly:
# the packages are part of the setup (./dev setup), so missing ones are a broken machine.
cmake_minimum_required(VERSION 3.25)

foreach(var HARBORWORKS ASSETS OUT_DIR FRAMES SIZES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "TakeShowcaseShots: -D${var}=... is required")
  endif()
endforeach()

find_program(XVFB_RUN xvfb-run)
find_program(XAUTH xauth)
if(NOT XVFB_RUN OR NOT XAUTH)
  message(FATAL_ERROR
    "showcase screenshots: xvfb-run or xauth is missing - install the Debian packages xvfb "
    "and xauth (./dev setup does); the screenshot test cannot run without a virtual display")
endif()

string(REPLACE "," ";" sizes "${SIZES}")
file(MAKE_DIRECTORY "${OUT_DIR}")
foreach(size IN LISTS sizes)
  set(png "${OUT_DIR}/showcase_${size}.png")
  file(REMOVE "${png}")
  # Parallel test runs may race for the same display number: try again on a failed start.
  foreach(attempt RANGE 1 3)
    execute_process(
      COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x2048x24"
              "${HARBORWORKS}" --scene Showcase --frames ${FRAMES} --size ${size}
              --screenshot "${png}" --hidden --assets "${ASSETS}"
              --prefs "${OUT_DIR}/showcase_prefs.sqlite3"
      RESULT_VARIABLE result
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
      TIMEOUT 60)
    if(result EQUAL 0 AND EXISTS "${png}")
      break()
    endif()
    message(STATUS "showcase ${size}: attempt ${attempt} failed (${result}):\n${output}")
  endforeach()
  if(NOT result EQUAL 0 OR NOT EXISTS "${png}")
    message(FATAL_ERROR "showcase screenshots: harborworks --size ${size} did not save ${png} "
                        "(exit ${result})")
  endif()
  message(STATUS "showcase ${size}: saved ${png}")
endforeach()
