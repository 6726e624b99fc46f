# Runs calc-replay as a process: one readout line per key, "! " lines for
# warnings, and exit status 2 naming an unknown key.
function(run_replay input)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/replay-input.txt "${input}")
  execute_process(COMMAND ${REPLAY} ${ARGN}
    INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/replay-input.txt
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(status "${status}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}:\n--- got\n${actual}\n--- expected\n${expected}")
  endif()
endfunction()

run_replay("5 + 3 =\n7\t/ 0\n=\n" --decimal ",")
expect("status" "${status}" "0")
expect("output" "${out}" "5,\n5,\n3,\n8\n7,\n7\n0,\n! Can't divide by zero\n7\n")

run_replay("1 . 5 % bogus 2\n" --decimal ".")
expect("status" "${status}" "2")
expect("output before the unknown key" "${out}" "1.\n1.\n1.5\n0.015\n")
expect("message" "${err}" "calc-replay: unknown key 'bogus'\n")

run_replay("1\n" --nonsense)
expect("status of a bad option" "${status}" "2")
