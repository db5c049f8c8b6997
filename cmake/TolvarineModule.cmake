# tolvarine_module(NAME [DEPS <targets...>] [PRIVATE_DEPS <targets...>] [TEST_DEPS <targets...>]
#                  [PCH <headers...>] [TEST_PCH <headers...>] [WINDOW_SUITES <suites...>]
#                  [TEST_ENVIRONMENT <changes...>] [SHARDED_SUITES <suite=count...>])
# One static library per module from <module>/src (recursively), its public
# headers under <module>/include, one GoogleTest executable from
# <module>/tests labelled with the module name (one CTest test per suite,
# see TolvarineSuites.cmake), and a fuzz target for every
# <module>/fuzz/*.cpp when fuzzing is on.
#
# DEPS: what the module's public headers need; users of the module get them
# too. PRIVATE_DEPS: what only the module's own sources use; users link them
# but never see their headers or definitions. TEST_DEPS: what only the tests
# and fuzz targets use (one that uses a private dependency directly names it
# here). PCH, TEST_PCH: headers (as <path>) that most of the library's or the
# tests' sources read, compiled once for each when TOLVARINE_PCH is on.
# WINDOW_SUITES: the test suites that use the test display.
# TEST_ENVIRONMENT: changes to the environment of every suite, in CTest's
# ENVIRONMENT_MODIFICATION form (`NAME=set:value`).
# SHARDED_SUITES: long suites run as that many processes side by side, each
# a share of the suite's tests (`Suite=4`).
#
# In a ThreadSanitizer build (TOLVARINE_TSAN) the test executable holds only
# the test files that start threads, with the helper sources that define no
# tests, and its tests carry the label "threads" in place of the module's; a
# module without such files gets no test executable there.
function(tolvarine_module NAME)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS;PCH;TEST_PCH;WINDOW_SUITES;TEST_ENVIRONMENT;SHARDED_SUITES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${NAME} STATIC ${sources})
  target_include_directories(${NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(TOLVARINE_PCH AND ARG_PCH)
    target_precompile_headers(${NAME} PRIVATE ${ARG_PCH})
  endif()

  if(TOLVARINE_TESTS AND NOT TOLVARINE_FUZZ)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    set(label ${NAME})
    if(TOLVARINE_TSAN)
      set(thread_tests "")
      set(helpers "")
      foreach(t ${tests})
        file(STRINGS ${t} starts_threads REGEX "std::(thread|jthread|async)" LIMIT_COUNT 1)
        file(STRINGS ${t} defines_tests REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(" LIMIT_COUNT 1)
        if(starts_threads)
          list(APPEND thread_tests ${t})
        elseif(NOT defines_tests)
          list(APPEND helpers ${t})
        endif()
      endforeach()
      set(tests "")
      if(thread_tests)
        set(tests ${thread_tests} ${helpers})
      endif()
      set(label threads)
    endif()
    if(tests)
      add_executable(${NAME}_tests ${tests})
      target_include_directories(${NAME}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
      if(TOLVARINE_UNITY_TESTS)
        # Eight test files compiled as one: each file's copy of the same
        # inline code (GoogleTest's assertions, the fixtures' headers) is then
        # optimised and instrumented once, about half the compile time.
        # The files named in unity-skip.txt are compiled on their own: their
        # helpers' names or their system headers' macros meet a neighbour's.
        set_target_properties(${NAME}_tests PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity-skip.txt unity_skip REGEX "^[^#]")
        # A change to the list configures the tree again, so the batches follow it.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/unity-skip.txt)
        foreach(t ${tests})
          file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${t})
          if(relative IN_LIST unity_skip)
            set_source_files_properties(${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
          endif()
        endforeach()
      endif()
      if(TOLVARINE_SANITIZE)
        # Linked at a fixed address: a position-independent executable has
        # its data's pointers relocated as it starts, and with the sanitizers'
        # records of every global and check that was most of a second for
        # each test process of the client (the program itself stays
        # position-independent).
        target_link_options(${NAME}_tests PRIVATE -no-pie)
      endif()
      # The tests build with the optimisation meant for debugging: they are
      # checks and fixtures, not hot paths, and at the build type's full level
      # the core tests, which instantiate the record codecs, JSON tables and
      # containers for every record, took two and a half times as long. The
      # libraries keep the build type's level (their speed is what bench/
      # measures), or the sanitizer trees' -O1 set in CMakeLists.txt.
      target_compile_options(${NAME}_tests PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Og>)
      if(TOLVARINE_PCH AND ARG_TEST_PCH)
        target_precompile_headers(${NAME}_tests PRIVATE ${ARG_TEST_PCH})
      endif()
      # The tests find their data, the npm peers and the asset cache through
      # absolute paths, written into a header that only the tests using them
      # include ("test_paths.hpp"). Kept out of the compile definitions, the
      # paths leave every other test source's command the same in any
      # checkout, so the compiler cache serves one checkout's objects to the
      # next. A module adds its own entries to the target's
      # TOLVARINE_TEST_PATHS property, each `NAME "value"`.
      set_property(TARGET ${NAME}_tests PROPERTY TOLVARINE_TEST_PATHS
        "TOLVARINE_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\""
        "TOLVARINE_TEST_DATA \"${CMAKE_CURRENT_SOURCE_DIR}/tests/data\""
        "TOLVARINE_NODE_MODULES \"${TOLVARINE_NODE_MODULES}\""
        "TOLVARINE_ASSET_CACHE \"${TOLVARINE_ASSET_CACHE}\"")
      file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/test_paths/test_paths.hpp
           CONTENT "// Generated by the build: the absolute paths the tests read.\n#pragma once\n#define $<JOIN:$<TARGET_GENEX_EVAL:${NAME}_tests,$<TARGET_PROPERTY:${NAME}_tests,TOLVARINE_TEST_PATHS>>,\n#define >\n")
      target_include_directories(${NAME}_tests PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/test_paths)
      # Tests that draw on the test display run one at a time: they share one
      # X server without a window manager, where every window opens at the
      # same place and one test's window would cover another's.
      tolvarine_test_suites(${NAME}_tests LABEL ${label} WINDOW_SUITES ${ARG_WINDOW_SUITES}
                            ENVIRONMENT ${ARG_TEST_ENVIRONMENT} SHARDED_SUITES ${ARG_SHARDED_SUITES})
      set_property(GLOBAL APPEND PROPERTY TOLVARINE_TEST_TARGETS ${NAME}_tests)
    endif()
  endif()

  if(TOLVARINE_FUZZ)
    file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
    foreach(f ${fuzzers})
      get_filename_component(stem ${f} NAME_WE)
      add_executable(fuzz_${stem} ${f})
      # Like the tests, fuzz targets may reach the module's own headers.
      target_include_directories(fuzz_${stem} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
      target_link_libraries(fuzz_${stem} PRIVATE ${NAME} ${ARG_TEST_DEPS})
      target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
      set_property(GLOBAL APPEND PROPERTY TOLVARINE_FUZZERS fuzz_${stem})
    endforeach()
  endif()
endfunction()
