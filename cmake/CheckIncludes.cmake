# Refuses the two ways around the layers' include roots, as part of every build:
#  - an include that climbs out of its folder ("../"), which reaches any file of the tree;
#  - a header from another folder's private/ folder: private/ is for its own folder (and that
#    folder's tests) alone.
# Run as: cmake -DTAVRIN_ROOT=<source dir> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files RELATIVE ${TAVRIN_ROOT}
  ${TAVRIN_ROOT}/src/*.h ${TAVRIN_ROOT}/src/*.cpp
  ${TAVRIN_ROOT}/tests/*.h ${TAVRIN_ROOT}/tests/*.cpp
  ${TAVRIN_ROOT}/tools/*.h ${TAVRIN_ROOT}/tools/*.cpp)

set(faults)
foreach(file IN LISTS files)
  file(STRINGS ${TAVRIN_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  if(NOT lines)
    continue()
  endif()
  # The folder the file belongs to, as includes name it: src/platform/network/private/X.cpp and
  # tests/platform/network/XTest.cpp both belong to platform/network.
  string(REGEX REPLACE "^(src|tests|tools)/" "" owner ${file})
  if(owner MATCHES "^(.*)/private/[^/]*$")
    set(owner ${CMAKE_MATCH_1})
  else()
    get_filename_component(owner ${owner} DIRECTORY)
  endif()
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"(\\.\\.?/[^\"]*)\"")
      list(APPEND faults "${file}: ${line}: climbs out of its folder, include through the layers' roots (\"platform/...\", \"common/...\")")
    elseif(line MATCHES "#[ \t]*include[ \t]*\"(([^\"]*)/private/[^\"]*)\"")
      set(folder ${CMAKE_MATCH_2})
      if(NOT owner STREQUAL folder)
        list(APPEND faults "${file}: ${line}: private to ${folder}, include its public headers")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  foreach(fault IN LISTS faults)
    message(NOTICE ${fault})
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} include(s) above go around the layers' include roots")
endif()
