# ---- file-system operations and names (tests/fs) ----
# Each program runs in a directory of its own, which it may fill and empty.
set(XRUN_FS_WORK ${CMAKE_CURRENT_BINARY_DIR}/fs_work)
foreach(p fs_ops fs_names fs_temp fs_posix fs_links fs_dirs)
  xrun_program(test_${p} OUTPUT_DIR ${XRUN_TEST_BIN}
               SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fs/test_${p}.c)
  file(MAKE_DIRECTORY ${XRUN_FS_WORK}/${p})
endforeach()
add_test(NAME fs.ops COMMAND ${XRUN_TEST_BIN}/test_fs_ops)
set_tests_properties(fs.ops PROPERTIES WORKING_DIRECTORY ${XRUN_FS_WORK}/fs_ops)
add_test(NAME fs.fstat_pipe
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/io/run_cases.sh pipe
                 ${XRUN_TEST_BIN}/test_fs_ops fstat_pipe)
add_test(NAME fs.names COMMAND ${XRUN_TEST_BIN}/test_fs_names)
set_tests_properties(fs.names PROPERTIES WORKING_DIRECTORY ${XRUN_FS_WORK}/fs_names)
add_test(NAME fs.temp COMMAND ${XRUN_TEST_BIN}/test_fs_temp)
set_tests_properties(fs.temp PROPERTIES WORKING_DIRECTORY ${XRUN_FS_WORK}/fs_temp TIMEOUT 120)
add_test(NAME fs.posix COMMAND ${XRUN_TEST_BIN}/test_fs_posix
         posix_names_as_underscore_forms posix_names_work fchmod_sets_the_read_only_attribute
         fchmod_refuses_bad_handles chown_and_fchown)
set_tests_properties(fs.posix PROPERTIES WORKING_DIRECTORY ${XRUN_FS_WORK}/fs_posix)
add_test(NAME fs.fchmod_pipe
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/io/run_cases.sh pipe
                 ${XRUN_TEST_BIN}/test_fs_posix fchmod_pipe)
# lstat: in a directory of its own where link_a and link_b are links.
add_test(NAME fs.lstat_links_to_nothing
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/io/run_cases.sh links
                 ${XRUN_TEST_BIN}/test_fs_links link_to_nothing)
add_test(NAME fs.lstat_links
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/io/run_cases.sh links
                 ${XRUN_TEST_BIN}/test_fs_links links_and_other_names)
add_test(NAME fs.dirs COMMAND ${XRUN_TEST_BIN}/test_fs_dirs)
set_tests_properties(fs.dirs PROPERTIES WORKING_DIRECTORY ${XRUN_FS_WORK}/fs_dirs)
add_test(NAME fs.temp_modes COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/fs/run_modes.sh
                                   ${XRUN_TEST_BIN}/test_fs_dirs)
