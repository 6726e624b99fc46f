# calc-replay.exe without --decimal takes the separator of the user's locale
# from the system; Wine makes that locale of the one the environment names.
cmake_policy(VERSION 3.25)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/locale-input.txt "1 . 5 X 2 =\n")
foreach(case IN ITEMS "de_DE.UTF-8|1,;1,;1,5;1,5;2,;3" "en_US.UTF-8|1.;1.;1.5;1.5;2.;3" "fr_FR.UTF-8|1,;1,;1,5;1,5;2,;3")
  string(REPLACE "|" ";" case "${case}")
  list(POP_FRONT case locale)
  list(JOIN case "\n" expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale} ${WINE_ENV} run ${PREFIX} ${PROGRAM}
    INPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/locale-input.txt
    OUTPUT_VARIABLE out ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT "${out}" STREQUAL "${expected}\n")
    execute_process(COMMAND ${WINE_ENV} stop ${PREFIX})
    message(FATAL_ERROR "with LC_ALL=${locale}: status ${status}, printed\n${out}\nexpected\n${expected}")
  endif()
endforeach()
execute_process(COMMAND ${WINE_ENV} stop ${PREFIX})
