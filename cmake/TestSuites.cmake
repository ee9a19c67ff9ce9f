# Registers a GoogleTest binary with ctest as one test per suite (named <binary>:<suite>, run as
# <binary> --gtest_filter='<suite>.*'), because starting a sanitized test process costs a third of
# a second and most cases take less. A case named in OWN_PROCESS runs alone, as <binary>:<suite>.<case>,
# and its suite's test leaves it out. The suites are listed when ctest runs (the binary may have
# changed since the build was configured), the way gtest_discover_tests does with PRE_TEST.
#
#   tavrin_add_test_suites(<target>
#     [OWN_PROCESS <suite.case>...]
#     [ENVIRONMENT <name=value>...]
#     [TIMEOUT_FIRST <seconds>] [TIMEOUT_EACH <seconds>] [DISCOVERY_TIMEOUT <seconds>])
#
# A suite's time-out is TIMEOUT_FIRST for its first case and TIMEOUT_EACH for every further one:
# its cases' times add up, and only a hung case should reach it.
set(TAVRIN_TEST_SUITES_LISTER ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

function(tavrin_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT_FIRST;TIMEOUT_EACH;DISCOVERY_TIMEOUT" "OWN_PROCESS;ENVIRONMENT")
  if(NOT arg_TIMEOUT_FIRST)
    set(arg_TIMEOUT_FIRST 120)
  endif()
  if(NOT arg_TIMEOUT_EACH)
    set(arg_TIMEOUT_EACH 30)
  endif()
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 60)
  endif()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  # Lists the suites again when the binary, or this registration, is newer than the last listing.
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(binary [==[$<TARGET_FILE:${target}>]==])
set(ctest_file [==[${ctest_file}]==])
if(EXISTS \"\${binary}\")
  if(NOT EXISTS \"\${ctest_file}\" OR NOT \"\${ctest_file}\" IS_NEWER_THAN \"\${binary}\"
     OR NOT \"\${ctest_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    set(prefix [==[${target}]==])
    set(working_dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
    set(own_process [==[${arg_OWN_PROCESS}]==])
    set(environment [==[${arg_ENVIRONMENT}]==])
    set(timeout_first ${arg_TIMEOUT_FIRST})
    set(timeout_each ${arg_TIMEOUT_EACH})
    set(discovery_timeout ${arg_DISCOVERY_TIMEOUT})
    include([==[${TAVRIN_TEST_SUITES_LISTER}]==])
  endif()
  include(\"\${ctest_file}\")
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
