# Run by ctest (through the include file tavrin_add_test_suites writes): lists the binary's
# suites and cases and writes the add_test calls, one per suite and one per case that runs alone.
# Takes binary, ctest_file, prefix, working_dir, own_process, environment, timeout_first,
# timeout_each and discovery_timeout.

cmake_policy(VERSION 3.16)

execute_process(COMMAND "${binary}" --gtest_list_tests
  WORKING_DIRECTORY "${working_dir}"
  TIMEOUT ${discovery_timeout}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${binary} failed (${result}):\n${listing}\n${errors}")
endif()

# A value parameter's printout follows a "#"; it may hold anything, list separators included.
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites)
set(suite)
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set("cases_${suite}")
  elseif(line MATCHES "^  (.+)$" AND suite)
    list(APPEND "cases_${suite}" "${CMAKE_MATCH_1}")
  endif()
endforeach()

function(bracket out value)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

function(write_test name filter cases)
  math(EXPR timeout "${timeout_first} + ${timeout_each} * (${cases} - 1)")
  bracket(quoted_name "${name}")
  bracket(quoted_binary "${binary}")
  bracket(quoted_filter "--gtest_filter=${filter}")
  bracket(quoted_dir "${working_dir}")
  bracket(quoted_environment "${environment}")
  string(APPEND content
    "add_test(${quoted_name} ${quoted_binary} ${quoted_filter})\n"
    "set_tests_properties(${quoted_name} PROPERTIES WORKING_DIRECTORY ${quoted_dir} "
    "ENVIRONMENT ${quoted_environment} TIMEOUT ${timeout})\n")
  if(cases EQUAL 1)
    # A case that skips itself shows as skipped; in a suite, the suite's outcome stands.
    string(APPEND content
      "set_tests_properties(${quoted_name} PROPERTIES SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  endif()
  set(content "${content}" PARENT_SCOPE)
endfunction()

set(content "")
foreach(suite IN LISTS suites)
  if(suite MATCHES "^DISABLED_|/DISABLED_")
    continue()
  endif()
  set(together)
  set(alone)
  foreach(case IN LISTS "cases_${suite}")
    if(case MATCHES "^DISABLED_")
      continue()
    endif()
    if("${suite}.${case}" IN_LIST own_process)
      list(APPEND alone "${suite}.${case}")
    else()
      list(APPEND together "${suite}.${case}")
    endif()
  endforeach()
  list(LENGTH together count)
  if(count GREATER 0)
    set(filter "${suite}.*")
    if(alone)
      string(REPLACE ";" ":" excluded "${alone}")
      string(APPEND filter "-${excluded}")
    endif()
    write_test("${prefix}:${suite}" "${filter}" ${count})
  endif()
  foreach(case IN LISTS alone)
    write_test("${prefix}:${case}" "${case}" 1)
  endforeach()
endforeach()

# An entry of OWN_PROCESS that names no case is a typo or a renamed case: say so.
foreach(case IN LISTS own_process)
  string(REGEX MATCH "^(.*)\\.([^.]*)$" matched "${case}")
  if(NOT matched OR NOT "${CMAKE_MATCH_2}" IN_LIST "cases_${CMAKE_MATCH_1}")
    message(FATAL_ERROR "${prefix}: ${case}, listed to run in a process of its own, is no case of it")
  endif()
endforeach()

file(WRITE "${ctest_file}" "${content}")
