# ---- environment and modules (tests/process) ----
xrun_program(test_env OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/test_env.c)
add_test(NAME env COMMAND ${XRUN_TEST_BIN}/test_env)
add_test(NAME env.grow_at_16 COMMAND env -i E1=1 E2=2 E3=3 E4=4 E5=5 E6=6 E7=7 E8=8 E9=9
         E10=10 E11=11 E12=12 E13=13 E14=14 E15=15 E16=16 ${XRUN_TEST_BIN}/test_env grow-at-16)
add_test(NAME env.empty COMMAND env -i ${XRUN_TEST_BIN}/test_env empty)
foreach(row "on:1" "ON:1" "On \t :1" "oN\t:1" "on x:0" "o n:0" "onx:0" "off:0" ":0")
  string(REPLACE ":" ";" parts "${row}")
  list(GET parts 0 value)
  list(GET parts 1 want)
  string(REPLACE "\\t" "\t" value "${value}")
  string(MAKE_C_IDENTIFIER "${row}" id)
  add_test(NAME env.tempmem_${id} COMMAND ${XRUN_EXPECT} --status ${want}
           -- env "TEMPMEM=${value}" ${XRUN_TEST_BIN}/test_env tempmem)
endforeach()
add_test(NAME env.tempmem_unset COMMAND ${XRUN_EXPECT} --status 0
         -- env -u TEMPMEM ${XRUN_TEST_BIN}/test_env tempmem)
set(XRUN_MODULE_DIR ${CMAKE_BINARY_DIR}/tests/modules)
file(MAKE_DIRECTORY ${XRUN_MODULE_DIR})
foreach(mod mod_basic mod_unresolved mod_internal mod_longdouble)
  xrun_module(${mod} OUTPUT ${XRUN_MODULE_DIR}/${mod}.so
              SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/${mod}.c)
endforeach()
xrun_module(mod_cxx OUTPUT ${XRUN_MODULE_DIR}/mod_cxx.so
            SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/mod_cxx.cpp)
add_custom_command(OUTPUT ${XRUN_MODULE_DIR}/mod_copy.DLL
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/make_fixtures.sh ${XRUN_MODULE_DIR}
  DEPENDS ${XRUN_MODULE_DIR}/mod_basic.so ${CMAKE_CURRENT_SOURCE_DIR}/process/make_fixtures.sh
  VERBATIM)
add_custom_target(module_fixtures ALL DEPENDS ${XRUN_MODULE_DIR}/mod_copy.DLL)
xrun_program(test_modules OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/test_modules.c)
add_test(NAME modules COMMAND ${XRUN_TEST_BIN}/test_modules ${XRUN_MODULE_DIR})
add_test(NAME modules.libpath COMMAND env "LIBPATH=/nonexistent;${XRUN_MODULE_DIR}"
         ${XRUN_TEST_BIN}/test_modules ${XRUN_MODULE_DIR} libpath)
set(XRUN_SEARCH_DIR ${CMAKE_CURRENT_BINARY_DIR}/search_fixture)
file(MAKE_DIRECTORY ${XRUN_SEARCH_DIR}/cur)
xrun_program(test_search OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/test_search.c
             FLAGS -DFIXTURE_DIR="${XRUN_SEARCH_DIR}")
add_test(NAME search.fixture
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/search_fixture.sh ${XRUN_SEARCH_DIR})
set_tests_properties(search.fixture PROPERTIES FIXTURES_SETUP search_tree)
add_test(NAME search COMMAND ${XRUN_TEST_BIN}/test_search)
set_tests_properties(search PROPERTIES FIXTURES_REQUIRED search_tree
                     WORKING_DIRECTORY ${XRUN_SEARCH_DIR}/cur)
# ---- child programs (tests/process) ----
xrun_program(child_report OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/child_report.c)
set(XRUN_SPAWN_DIR ${CMAKE_CURRENT_BINARY_DIR}/spawn_fixture)
add_test(NAME spawn.fixture
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/spawn_fixture.sh ${XRUN_SPAWN_DIR}
                 ${XRUN_TEST_BIN}/child_report)
set_tests_properties(spawn.fixture PROPERTIES FIXTURES_SETUP spawn_tree)
file(MAKE_DIRECTORY ${XRUN_SPAWN_DIR}/cur ${XRUN_SPAWN_DIR}/cur2)
xrun_program(test_spawn OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/test_spawn.c
             FLAGS -DFIXTURE_DIR="${XRUN_SPAWN_DIR}" -DBIN_DIR="${XRUN_OUT_BIN}")
add_test(NAME spawn COMMAND ${XRUN_TEST_BIN}/test_spawn)
set_tests_properties(spawn PROPERTIES FIXTURES_REQUIRED spawn_tree
                     WORKING_DIRECTORY ${XRUN_SPAWN_DIR}/cur TIMEOUT 60)
xrun_program(overlay_parent OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/overlay_parent.c)
add_test(NAME spawn.overlay
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/process/run_overlay.sh
                 ${XRUN_TEST_BIN}/overlay_parent ${XRUN_TEST_BIN}/child_report
                 ${CMAKE_CURRENT_BINARY_DIR}/overlay_work)

# ---- the POSIX process names (tests/process) ----
# The shell passes what Linux says of the process for comparison; the
# shipped CMD.EXE runs popen's commands.
set(XRUN_POSIX_WORK ${CMAKE_CURRENT_BINARY_DIR}/posix_work)
file(MAKE_DIRECTORY ${XRUN_POSIX_WORK})
xrun_program(test_posix_process OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/test_posix_process.c)
add_test(NAME process.posix
         COMMAND sh -c "XT_UID=$(id -ru) XT_EUID=$(id -u) XT_GID=$(id -rg) XT_EGID=$(id -g) XT_PPID=$PPID XT_NPROC=$(nproc) XT_NOFILE=$(ulimit -n) exec \"$@\"" sh
                 env -u COMSPEC "PATH=${XRUN_OUT_BIN}:/usr/bin:/bin" ${XRUN_TEST_BIN}/test_posix_process
                 popen_reads_the_commands_output popen_writes_the_commands_input
                 pclose_reports_the_status_as_system_does children_do_not_inherit_the_parents_end
                 popen_and_pclose_refuse pipe_is_binary_and_inherited underscore_pipe_modes
                 ids_are_the_processs sysconf_values)
add_test(NAME process.posix_sigpipe_ignored
         COMMAND sh -c "trap '' PIPE; exec \"$@\"" sh
                 env -u COMSPEC "PATH=${XRUN_OUT_BIN}:/usr/bin:/bin" ${XRUN_TEST_BIN}/test_posix_process
                 broken_pipe_with_sigpipe_ignored)
set_tests_properties(process.posix process.posix_sigpipe_ignored PROPERTIES
                     WORKING_DIRECTORY ${XRUN_POSIX_WORK} TIMEOUT 60)
xrun_program(test_resource OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/process/test_resource.c)
add_test(NAME process.resource COMMAND ${XRUN_TEST_BIN}/test_resource)
