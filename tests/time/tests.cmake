# ---- time, dates and locale-dependent time and money text (tests/time) ----
set(XRUN_TIME_SRC ${CMAKE_CURRENT_SOURCE_DIR}/time)
set(XRUN_TIME_ENV env -u TZ -u LC_ALL -u LC_TIME -u LC_TOD -u LC_MONETARY -u LANG)
xrun_program(test_time_convert OUTPUT_DIR ${XRUN_TEST_BIN} SOURCES ${XRUN_TIME_SRC}/test_convert.c)
add_test(NAME time.convert COMMAND ${XRUN_TIME_ENV} ${XRUN_TEST_BIN}/test_time_convert)

# The test locale module XTTIME, beside the locale tests' modules.
set(XRUN_TIME_LOC_DIR ${CMAKE_BINARY_DIR}/tests/locales)
xrun_module(loc_time OUTPUT ${XRUN_TIME_LOC_DIR}/XTTIME.LCL SOURCES ${XRUN_TIME_SRC}/loc_time.c)
add_custom_command(OUTPUT ${XRUN_TIME_LOC_DIR}/XTTIME.LCL APPEND DEPENDS ${XRUN_TIME_SRC}/loc_time.h)
set(XRUN_TIME_LOC_ENV ${XRUN_TIME_ENV} -u XRUN_CODEPAGE -u LIBPATH "LOCPATH=${XRUN_TIME_LOC_DIR}")

xrun_program(test_time_tzset OUTPUT_DIR ${XRUN_TEST_BIN} SOURCES ${XRUN_TIME_SRC}/test_tzset.c)
add_test(NAME time.tzset COMMAND ${XRUN_TIME_LOC_ENV} ${XRUN_TEST_BIN}/test_time_tzset)

# The clock: one run with a TZ of the environment (and the system clock's
# seconds for comparison), one whose cases set TZ themselves.
xrun_program(test_time_now OUTPUT_DIR ${XRUN_TEST_BIN} SOURCES ${XRUN_TIME_SRC}/test_now.c)
add_test(NAME time.now COMMAND ${XRUN_TIME_LOC_ENV} ${XRUN_TEST_BIN}/test_time_now
         time_is_universal_in_every_zone ftime_agrees_with_time_and_localtime
         time_while_the_clock_repeats_an_hour time_in_the_first_daylight_interval
         strdate_and_strtime clock_counts_milliseconds times_counts_cpu_time)
foreach(zone "NZS-12NZD,9,-1,0,7200,4,1,0,10800,3600" "PST8PDT" "UTC0")
  string(MAKE_C_IDENTIFIER "${zone}" id)
  string(SUBSTRING "${id}" 0 3 id)
  add_test(NAME time.now_tz_${id}
           COMMAND sh -c "XT_SYSTEM_NOW=$(date +%s) exec \"$@\"" sh
                   ${XRUN_TIME_LOC_ENV} "TZ=${zone}" ${XRUN_TEST_BIN}/test_time_now
                   time_under_the_environment_tz)
endforeach()

xrun_program(test_time_strftime OUTPUT_DIR ${XRUN_TEST_BIN} SOURCES ${XRUN_TIME_SRC}/test_strftime.c)
add_test(NAME time.strftime COMMAND ${XRUN_TIME_LOC_ENV} ${XRUN_TEST_BIN}/test_time_strftime)

xrun_program(test_time_strptime OUTPUT_DIR ${XRUN_TEST_BIN} SOURCES ${XRUN_TIME_SRC}/test_strptime.c)
add_test(NAME time.strptime COMMAND ${XRUN_TIME_LOC_ENV} ${XRUN_TEST_BIN}/test_time_strptime)

xrun_program(test_time_strfmon OUTPUT_DIR ${XRUN_TEST_BIN} SOURCES ${XRUN_TIME_SRC}/test_strfmon.c)
add_test(NAME time.strfmon COMMAND ${XRUN_TIME_LOC_ENV} ${XRUN_TEST_BIN}/test_time_strfmon
         c_locale edge_cases_and_failures module_amounts placement_rules grouping_rules
         money_items_and_lconv rpmatch)
add_test(NAME time.strfmon_932 COMMAND ${XRUN_TIME_LOC_ENV} XRUN_CODEPAGE=932
         ${XRUN_TEST_BIN}/test_time_strfmon double_byte_fill c_locale)

xrun_program(test_time_text OUTPUT_DIR ${XRUN_TEST_BIN} SOURCES ${XRUN_TIME_SRC}/test_text.c)
add_test(NAME time.text COMMAND ${XRUN_TIME_ENV} ${XRUN_TEST_BIN}/test_time_text)

# The conversions other parts of the library use (internal interface).
xrun_program(test_time_internal OUTPUT_DIR ${XRUN_TEST_BIN}
             SOURCES ${XRUN_TIME_SRC}/test_internal.cpp FLAGS -I${PROJECT_SOURCE_DIR}/src)
add_test(NAME time.internal COMMAND ${XRUN_TIME_ENV} ${XRUN_TEST_BIN}/test_time_internal)

# The POSIX names: the caller's-buffer conversions, timegm, the clocks and
# the sleeps.
xrun_program(test_time_posix OUTPUT_DIR ${XRUN_TEST_BIN} SOURCES ${XRUN_TIME_SRC}/test_posix_time.c)
add_test(NAME time.posix COMMAND ${XRUN_TIME_ENV} ${XRUN_TEST_BIN}/test_time_posix)
