# Fails when the app's own code (src/, app/) reads, counts or deletes the rows of an entity whose
# rows belong to a user other than through OwnedEntity's finders (Platform/CoreData/OwnedEntity.h),
# which add the owner to whatever they are asked: Entity's finders over every row, or a fetch,
# count or delete asked of a context directly. One account's classmates, teachers, lists or
# summaries are then read back for that account only, and a new reader cannot forget to say whose
# rows it wants. An entity deriving from Entity itself (the accounts) is keyed by its own user id
# and left out. The few files that make such a call name it in OwnedRowsAllowed.txt, each with its
# reason.
#
#   cmake -DSOURCE_DIR=<the source tree> -P tests/checks/OwnedRows.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The records keyed by their own id, which Entity's finders read.
file(GLOB recordHeaders "${SOURCE_DIR}/src/Models/Records/*.h")
set(unowned "")
foreach(header IN LISTS recordHeaders)
  file(READ "${header}" text)
  string(REGEX MATCHALL "class[ \t]+[A-Za-z0-9_]+[ \t]*:[ \t]*public[ \t]+Entity[ \t]*<" plain "${text}")
  foreach(declaration IN LISTS plain)
    string(REGEX REPLACE "^class[ \t]+([A-Za-z0-9_]+).*$" "\\1" name "${declaration}")
    list(APPEND unowned "${name}")
  endforeach()
endforeach()

set(before "(^|[^A-Za-z0-9_])")
set(everyRow "findAll|findAllSortedBy|findAllWithPredicate|findByAttribute|findFirst|findFirstByAttribute|findFirstWithPredicate|findFirstOrCreateByAttribute|countOfEntities|countOfEntitiesWithPredicate|truncateAll|deleteAllMatchingPredicate")
set(patterns
  # Entity's finders over every user's rows, called on a record class or a template's parameter.
  "${before}[A-Za-z0-9_]+[ \t]*::[ \t]*(${everyRow})[ \t]*\\("
  # A fetch, count or delete asked of a context directly, or a fetch request of one's own.
  "${before}[A-Za-z0-9_]*[Cc]ontext[ \t]*(::[ \t]*main[ \t]*\\([ \t]*\\))?[ \t]*\\.[ \t]*(execute|count|deleteAll)[ \t]*\\("
  "${before}FetchRequest([^A-Za-z0-9_]|$)")

include("${CMAKE_CURRENT_LIST_DIR}/CheckedSources.cmake")
read_allowed_calls("${CMAKE_CURRENT_LIST_DIR}/OwnedRowsAllowed.txt")
list(FILTER sources EXCLUDE REGEX "^Platform/")
macro(count_row_read)
  string(REGEX REPLACE "^[^A-Za-z0-9_]" "" name "${match}")
  string(REGEX REPLACE "[ \t]*\\($" "" name "${name}")
  string(REGEX REPLACE "[ \t]" "" name "${name}")
  string(REGEX REPLACE "::.*$" "" owner "${name}")
  if(NOT (name MATCHES "::" AND owner IN_LIST unowned))
    string(REGEX REPLACE "[^A-Za-z0-9_:.()]" "" name "${name}")
    count_call("${name}" "${name}")
  endif()
endmacro()
scan_sources(patterns count_row_read)
string(CONCAT failure "Rows that belong to a user read without naming whose, not through "
                      "OwnedEntity's finders (Platform/CoreData/OwnedEntity.h)")
end_check("OwnedRowsAllowed.txt" "${failure}" "Every user's rows are read through OwnedEntity's finders")
