# Run after a test binary links: lists its suites and writes the ctest file that registers one
# test per suite (the binary with that suite's filter), or one per test for the suites named in
# PER_TEST_SUITES, whose tests each need a process of their own.
#
#   cmake -D TEST_BINARY=... -D CTEST_FILE=... -D TEST_ENVIRONMENT=... -D PER_TEST_SUITES=a,b
#         -P RegisterSuiteTests.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" PER_TEST_SUITES "${PER_TEST_SUITES}")
set(listing_file "${CTEST_FILE}.listing")
execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests
  OUTPUT_FILE "${listing_file}" RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} --gtest_list_tests failed: ${result}")
endif()

# A suite's line starts with its name and a dot ("Suite." or "Prefix/Suite.  # TypeParam = ...");
# its tests follow, indented ("  Test" or "  Test/0  # GetParam() = ...").
file(STRINGS "${listing_file}" lines REGEX "^(  )?[A-Za-z_][A-Za-z0-9_/]*")
set(content "")
macro(add_entry name filter)
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_BINARY}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${TEST_ENVIRONMENT}]==])\n")
endmacro()
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "^.*/" "" suite_name "${suite}")
    if(NOT suite_name IN_LIST PER_TEST_SUITES)
      add_entry("${suite}" "${suite}.*")
    endif()
  elseif(line MATCHES "^  ([A-Za-z_][A-Za-z0-9_/]*)" AND suite_name IN_LIST PER_TEST_SUITES)
    add_entry("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
file(REMOVE "${listing_file}")
