# ---- sorting and searching (tests/stdlib) ----
xrun_program(test_sort OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_sort.c FLAGS -fno-builtin)
add_test(NAME stdlib.sort COMMAND ${XRUN_TEST_BIN}/test_sort)
xrun_program(test_getopt OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_getopt.c)
add_test(NAME stdlib.getopt COMMAND ${XRUN_TEST_BIN}/test_getopt)
add_test(NAME stdlib.getopt_message COMMAND ${XRUN_EXPECT} --status 0
         --stderr "test_getopt: invalid option -- 'q'\\r\\n" -- ${XRUN_TEST_BIN}/test_getopt message)
xrun_program(test_random OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_random.c
             FLAGS -Werror=implicit-function-declaration)
add_test(NAME stdlib.random COMMAND ${XRUN_TEST_BIN}/test_random)
