# The test creative's screenshots: the real harborworks plays ad_shots.txt in its window under
# Xvfb at 540x960 and writes OUT_DIR/ad_counting.png, ad_done.png and ad_banner.png.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../support/XvfbRun.cmake")
file(MAKE_DIRECTORY "${OUT_DIR}")
set(prefs "${OUT_DIR}/adshots.sqlite3")
hw_xvfb_run(LABEL "ad shots" ATTEMPTS 2 TIMEOUT 280 SAVE "${prefs}" WORKING_DIRECTORY "${OUT_DIR}"
            OUTPUTS "${OUT_DIR}/ad_counting.png" "${OUT_DIR}/ad_done.png" "${OUT_DIR}/ad_banner.png"
            COMMAND "${HARBORWORKS}" --strict --script "${SCRIPT}" --size 540x960 --hidden --assets "${ASSETS}"
                    --prefs "${prefs}" --ad demo=rewarded --ad length=6 --ad delivery=timer)
if(NOT HW_XVFB_RESULT EQUAL 0 OR HW_XVFB_MISSING)
  message(FATAL_ERROR "ad shots: no ${HW_XVFB_MISSING} (exit ${HW_XVFB_RESULT})")
endif()
