# What the source checks share: the allow-list each keeps, "<file> <call> <times> -- <why>" a line,
# read into `allowed` and `times_<file call>`; and the app's sources they scan, into `sources`.
# A call made more often than its line allows is refused by the check.
macro(read_allowed_calls listFile)
  file(STRINGS "${listFile}" allowLines)
  set(allowed "")
  foreach(line IN LISTS allowLines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([^ ]+) ([^ ]+) ([1-9][0-9]*) -- (.+)$")
      message(FATAL_ERROR "An allowed call needs a file, the call, how often and why: ${line}")
    endif()
    list(APPEND allowed "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" id)
    set(times_${id} ${CMAKE_MATCH_3})
  endforeach()
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/Platform/*.cpp" "${SOURCE_DIR}/Platform/*.h"
    "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
    "${SOURCE_DIR}/app/*.cpp" "${SOURCE_DIR}/app/*.h")
endmacro()
