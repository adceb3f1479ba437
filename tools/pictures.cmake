# The committed pictures in data/ must be exactly what glance-pictures draws.
#
# Included by the build, this file adds the test pictures_are_current; run as
# a script (cmake -DGENERATOR=... -DOUT_DIR=... -DDATA_DIR=... -P pictures.cmake)
# it is that test: it draws every picture into a fresh OUT_DIR and compares
# each file with the one of the same name in DATA_DIR.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  if(GLANCE_TESTS)
    enable_testing()
    add_test(NAME pictures_are_current
      COMMAND ${CMAKE_COMMAND}
        -DGENERATOR=$<TARGET_FILE:glance-pictures>
        -DOUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/pictures_are_current
        -DDATA_DIR=${CMAKE_CURRENT_SOURCE_DIR}/data
        -P ${CMAKE_CURRENT_LIST_FILE})
  endif()
  return()
endif()

if(NOT GENERATOR OR NOT OUT_DIR OR NOT DATA_DIR)
  message(FATAL_ERROR "pictures.cmake needs GENERATOR, OUT_DIR and DATA_DIR")
endif()
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${GENERATOR} ${OUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "glance-pictures failed: ${result}")
endif()

file(GLOB drawn RELATIVE ${OUT_DIR} ${OUT_DIR}/*.pcx)
if(NOT drawn)
  message(FATAL_ERROR "glance-pictures wrote no pictures")
endif()
set(stale "")
foreach(name ${drawn})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/${name} ${DATA_DIR}/${name}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale ${name})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "data/ is not what glance-pictures draws: ${stale}\n"
    "Run glance-pictures data from the source tree and commit the pictures.")
endif()
message(STATUS "${CMAKE_CURRENT_LIST_FILE}: all pictures current")
