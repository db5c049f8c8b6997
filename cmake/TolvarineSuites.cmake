# tolvarine_test_suites(<target> LABEL <label> [WINDOW_SUITES <suites...>]
#                       [ENVIRONMENT <changes...>] [SHARDED_SUITES <suite=count...>])
# One CTest test per GoogleTest suite of <target>, named <label>.<Suite>,
# running the suite's tests in one process (a typed suite's instances
# together). The suites are listed when CTest runs, from the executable as
# it was last built.
#
# A sanitizer build's test executable takes about a second to start and to
# check for leaks at exit, whatever it runs; one process per suite in place
# of one per test starts a third as many.
#
# WINDOW_SUITES use the test display and run one at a time. ENVIRONMENT:
# changes to every suite's environment (ENVIRONMENT_MODIFICATION entries).
# SHARDED_SUITES: a suite given as `Suite=N` runs as N tests side by side,
# named <label>.<Suite>.1 to .N, each running every Nth of its tests
# (GoogleTest's sharding): a long suite no longer holds the run up alone.
function(tolvarine_test_suites target)
  cmake_parse_arguments(ARG "" "LABEL" "WINDOW_SUITES;ENVIRONMENT;SHARDED_SUITES" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(suites_executable [==[$<TARGET_FILE:${target}>]==])
set(suites_list_file [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
set(suites_label [==[${ARG_LABEL}]==])
set(suites_working_dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(suites_include_file [==[${include_file}]==])
set(suites_window \"${ARG_WINDOW_SUITES}\")
set(suites_environment \"${ARG_ENVIRONMENT}\")
set(suites_sharded \"${ARG_SHARDED_SUITES}\")
include([==[${PROJECT_SOURCE_DIR}/cmake/TolvarineSuitesList.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
