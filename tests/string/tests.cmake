# ---- strings (tests/string) ----
xrun_program(test_strings OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_strings.c FLAGS -fno-builtin)
add_test(NAME string.strings COMMAND ${XRUN_TEST_BIN}/test_strings)

xrun_program(test_memory_h OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_memory_h.c
             FLAGS -Werror=implicit-function-declaration)
add_test(NAME string.memory_h COMMAND ${XRUN_TEST_BIN}/test_memory_h)

xrun_program(test_posix_strings OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_posix_strings.c
             FLAGS -fno-builtin -Werror=implicit-function-declaration)
add_test(NAME string.posix_strings COMMAND ${XRUN_TEST_BIN}/test_posix_strings)
