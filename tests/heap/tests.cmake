# ---- heap manager (tests/heap) ----
xrun_program(test_heap OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/heap/test_heap.c)
add_test(NAME heap COMMAND ${CMAKE_BINARY_DIR}/tests/test_heap)
set_tests_properties(heap PROPERTIES TIMEOUT 60)
xrun_program(test_shared_heap OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/heap/test_shared_heap.c)
add_test(NAME heap_shared
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/heap/run_shared_heap.sh
                 ${CMAKE_BINARY_DIR}/tests/test_shared_heap)
set_tests_properties(heap_shared PROPERTIES TIMEOUT 120)
xrun_program(test_debug_reports OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/heap/test_debug_reports.c)
foreach(case guard freed_twice bad_record bad_marker bad_list_entry bad_free_block
             bad_region destroyed not_a_heap damaged_control bad_pointer tree_order)
  add_test(NAME heap.report.${case}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/heap/run_debug_report.sh
                   ${CMAKE_BINARY_DIR}/tests/test_debug_reports ${case})
endforeach()
add_test(NAME heap.report.skip
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/heap/run_debug_report.sh
                 ${CMAKE_BINARY_DIR}/tests/test_debug_reports skip QMX5_HEAP_SKIP=10,100)
add_test(NAME heap.report.ipmd_records
         COMMAND ${CMAKE_COMMAND} -E env QMX5IPMD=1 ${XRUN_EXPECT} --status 0 --stderr "$<1:>"
                 -- ${CMAKE_BINARY_DIR}/tests/test_debug_reports ipmd_records)
xrun_program(test_debug OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/heap/test_debug.c)
add_test(NAME heap.debug COMMAND ${CMAKE_COMMAND} -E env --unset=QMX5_HEAP_SKIP --unset=QMX5IPMD
         ${CMAKE_BINARY_DIR}/tests/test_debug)
xrun_program(test_debug_switch OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/heap/test_debug_switch.c)
add_test(NAME heap.debug_switch COMMAND ${CMAKE_BINARY_DIR}/tests/test_debug_switch)
xrun_program(test_heap_cache OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/heap/test_heap_cache.c)
add_test(NAME heap.cache
         COMMAND ${CMAKE_COMMAND} -E env --unset=QMX5_HEAP_CACHE ${CMAKE_BINARY_DIR}/tests/test_heap_cache
                 freed_block_is_reused_for_its_rounded_size cached_block_is_refused_as_a_free_one
                 observers_see_cached_blocks_in_the_tree blocks_freed_by_one_thread_serve_another
                 thread_end_empties_its_cache eight_threads_random_churn_with_content_checks
                 observers_racing_owners_keep_every_list_whole)
set_tests_properties(heap.cache PROPERTIES TIMEOUT 120)
add_test(NAME heap.cache_refill
         COMMAND ${CMAKE_COMMAND} -E env --unset=QMX5_HEAP_CACHE ${CMAKE_BINARY_DIR}/tests/test_heap_cache
                 threads_refill_a_list_with_a_run_of_blocks)
add_test(NAME heap.cache_exhaustion
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/heap/run_cache_exhaustion.sh
                 ${CMAKE_BINARY_DIR}/tests/test_heap_cache)
set_tests_properties(heap.cache_exhaustion PROPERTIES TIMEOUT 120)
add_test(NAME heap.cache_off_order
         COMMAND ${CMAKE_COMMAND} -E env QMX5_HEAP_CACHE=off ${CMAKE_BINARY_DIR}/tests/test_heap_cache
                 lowest_address_order_without_cache)
xrun_program(test_cache_stats OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/heap/test_cache_stats.c)
add_test(NAME heap.cache_stats
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/heap/run_cache_stats.sh
                 ${CMAKE_BINARY_DIR}/tests/test_cache_stats)
xrun_program(test_aligned OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests
             SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/heap/test_aligned.c
             FLAGS -Werror=implicit-function-declaration)
add_test(NAME heap.aligned COMMAND ${CMAKE_BINARY_DIR}/tests/test_aligned)
