# Plays SCRIPT headless and then in a real window, and checks that both pass through the same
# scenes in the same order (the window's frames are real time, so only the times differ).
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ENV{DISPLAY} OR "$ENV{DISPLAY}" STREQUAL "")
  # The test's SKIP_REGULAR_EXPRESSION.
  message("skipped: no display")
  return()
endif()

function(scenes_of mode out_var)
  set(data "${WORK}/${mode}")
  file(REMOVE_RECURSE "${data}")
  file(MAKE_DIRECTORY "${data}")
  if(mode STREQUAL "headless")
    set(how ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy "${EXE}" --headless)
  else()
    set(how "${EXE}" --window 640x360)
  endif()
  execute_process(
    COMMAND ${how} --script "${SCRIPT}" --data-dir "${data}" --seed 1
    WORKING_DIRECTORY "${data}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${mode}: exit code ${code}\n${out}${err}")
  endif()
  string(REGEX MATCHALL "\"event\":\"scene\",[^}]*" scenes "${out}")
  list(LENGTH scenes count)
  if(count LESS 2)
    message(FATAL_ERROR "${mode}: the trace has ${count} scene events\n${out}${err}")
  endif()
  message("${mode}: ${err}")
  set(${out_var} "${scenes}" PARENT_SCOPE)
endfunction()

scenes_of(headless headless)
scenes_of(window window)
if(NOT headless STREQUAL window)
  string(REPLACE ";" "\n" headless "${headless}")
  string(REPLACE ";" "\n" window "${window}")
  message(FATAL_ERROR "the scenes differ:\nheadless:\n${headless}\nwindow:\n${window}")
endif()
