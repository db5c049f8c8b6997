# Run by CTest (from the include file tolvarine_test_suites writes): lists the
# suites of the test executable once it has been built anew and adds a test
# for each. Reads suites_executable, suites_list_file, suites_label,
# suites_working_dir, suites_include_file, suites_window,
# suites_environment and suites_sharded.
if(NOT EXISTS "${suites_executable}")
  add_test("${suites_label}_NOT_BUILT" "${suites_label}_NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${suites_list_file}" OR "${suites_executable}" IS_NEWER_THAN "${suites_list_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${suites_list_file}"
   OR "${suites_include_file}" IS_NEWER_THAN "${suites_list_file}")
  execute_process(COMMAND "${suites_executable}" --gtest_list_tests
                  WORKING_DIRECTORY "${suites_working_dir}" TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${suites_executable} could not list its tests (${listed}):\n${listing}${listing_errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    # A suite's line starts in the first column and ends its name with a dot
    # ("Suite." or, for a typed suite's instance, "Suite/3.  # TypeParam = ...");
    # its tests' lines are indented.
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)(/[0-9]+)?\\.( .*)?$")
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(script "")
  foreach(suite IN LISTS suites)
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    set(shards 1)
    foreach(entry IN LISTS suites_sharded)
      if(entry MATCHES "^${suite}=([0-9]+)$")
        set(shards ${CMAKE_MATCH_1})
      endif()
    endforeach()
    foreach(shard RANGE 1 ${shards})
      set(name "${suites_label}.${suite}")
      set(environment "${suites_environment}")
      if(shards GREATER 1)
        string(APPEND name ".${shard}")
        math(EXPR index "${shard} - 1")
        list(APPEND environment "GTEST_TOTAL_SHARDS=set:${shards}" "GTEST_SHARD_INDEX=set:${index}")
      endif()
      string(APPEND script "add_test([==[${name}]==] [==[${suites_executable}]==] [==[--gtest_filter=${suite}.*:${suite}/*]==])\n")
      set(properties "LABELS [==[${suites_label}]==] WORKING_DIRECTORY [==[${suites_working_dir}]==]")
      list(FIND suites_window "${suite}" window)
      if(window GREATER -1)
        string(APPEND properties " RESOURCE_LOCK test_display")
      endif()
      if(environment)
        string(APPEND properties " ENVIRONMENT_MODIFICATION [==[${environment}]==]")
      endif()
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES ${properties})\n")
    endforeach()
  endforeach()
  file(WRITE "${suites_list_file}" "${script}")
endif()
include("${suites_list_file}")
