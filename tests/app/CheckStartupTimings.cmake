# Runs the game window with --timings (the command after -- is in HW_COMMAND, a list) and
# checks the start-up timeline: every stage once, each track in its order, the game's start
# done before the first frame.
execute_process(COMMAND ${HW_COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
set(log "${out}${err}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the window run failed (${result}):\n${log}")
endif()
set(order "")
foreach(stage "saved game open" "scene loaded" "tables loaded" "managers ready" "window and GL context open"
              "shaders compiled" "first frame")
  string(REGEX MATCH "start-up: ${stage} at [0-9.]+ ms \\(\\+[0-9.]+ ms\\)" line "${log}")
  if(NOT line)
    message(FATAL_ERROR "no line for the stage \"${stage}\":\n${log}")
  endif()
  string(FIND "${log}" "start-up: ${stage} at" at)
  list(APPEND order ${at})
endforeach()
list(GET order 0 saved)
list(GET order 1 scene)
list(GET order 2 tables)
list(GET order 3 managers)
list(GET order 4 window)
list(GET order 5 shaders)
list(GET order 6 first)
if(NOT (saved LESS scene AND scene LESS tables AND tables LESS managers AND window LESS shaders AND
        shaders LESS first AND managers LESS first))
  message(FATAL_ERROR "the stages are out of order:\n${log}")
endif()
message(STATUS "start-up timeline in order")
