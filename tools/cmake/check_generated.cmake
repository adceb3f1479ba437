# Generated files that are committed must stay exactly what their tool makes.
#
# Included by the build, this file defines glance_check_generated(), which adds
# a ctest test; run as a script by that test (cmake -DGENERATOR=... -P), it
# runs the tool into a fresh folder and compares every file it made with the
# committed one of the same name.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(GLANCE_CHECK_GENERATED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

  # glance_check_generated(NAME test GENERATOR target REFERENCE dir PATTERN glob
  #                        [ARGS arg...])
  # The tool runs with ARGS, where the word OUT_DIR stands for the fresh
  # folder; the files matching PATTERN there are compared with REFERENCE/.
  function(glance_check_generated)
    cmake_parse_arguments(CHECK "" "NAME;GENERATOR;REFERENCE;PATTERN" "ARGS" ${ARGN})
    if(NOT GLANCE_TESTS)
      return()
    endif()
    enable_testing()
    set(out ${CMAKE_BINARY_DIR}/${CHECK_NAME})
    list(TRANSFORM CHECK_ARGS REPLACE "^OUT_DIR" "${out}")
    string(REPLACE ";" "|" args "${CHECK_ARGS}")
    add_test(NAME ${CHECK_NAME}
      COMMAND ${CMAKE_COMMAND}
        -DGENERATOR=$<TARGET_FILE:${CHECK_GENERATOR}>
        -DARGS=${args}
        -DOUT_DIR=${out}
        -DREFERENCE=${CHECK_REFERENCE}
        -DPATTERN=${CHECK_PATTERN}
        -P ${GLANCE_CHECK_GENERATED_SCRIPT})
  endfunction()
  return()
endif()

if(NOT GENERATOR OR NOT OUT_DIR OR NOT REFERENCE OR NOT PATTERN)
  message(FATAL_ERROR "check_generated.cmake needs GENERATOR, OUT_DIR, REFERENCE and PATTERN")
endif()
string(REPLACE "|" ";" args "${ARGS}")
get_filename_component(tool ${GENERATOR} NAME)
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
execute_process(COMMAND ${GENERATOR} ${args} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${tool} failed: ${result}")
endif()
file(GLOB made RELATIVE ${OUT_DIR} ${OUT_DIR}/${PATTERN})
if(NOT made)
  message(FATAL_ERROR "${tool} made no ${PATTERN}")
endif()
set(stale "")
foreach(name ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/${name} ${REFERENCE}/${name}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale ${name})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "${REFERENCE} is not what ${tool} makes: ${stale}\n"
    "Run ${tool} from the source tree and commit what it makes.")
endif()
message(STATUS "${tool}: ${made} current")
