# Files that define a file-local name (a constant, a helper) that another file of the same program
# defines too. In one unity batch the two would clash, so these compile on their own. Giving such
# names one home, or a name of their own, takes a file off this list.
set(kavo_separately_compiled
)
set_source_files_properties(${kavo_separately_compiled} DIRECTORY ${CMAKE_SOURCE_DIR}
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

set(kavo_separately_compiled_tests
)
# Relative paths name files below this directory, not below the one the properties are set in.
list(TRANSFORM kavo_separately_compiled_tests PREPEND ${CMAKE_SOURCE_DIR}/tests/)
set_source_files_properties(${kavo_separately_compiled_tests} DIRECTORY ${CMAKE_SOURCE_DIR}/tests
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
