# glance-paragraph-index writes the ParagraphIndex source from data/mindi.txt.
#
# Included by the build, this file adds the tool and the test
# paragraph_index_is_current; run as a script (cmake -DGENERATOR=...
# -DTEXT=... -DINDEX=... -DOUT=... -P paragraph_index.cmake) it is that test:
# it generates the index afresh and compares it with the committed source.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_executable(glance-paragraph-index ${CMAKE_CURRENT_LIST_DIR}/make_paragraph_index.cpp)
  if(GLANCE_TESTS)
    enable_testing()
    add_test(NAME paragraph_index_is_current
      COMMAND ${CMAKE_COMMAND}
        -DGENERATOR=$<TARGET_FILE:glance-paragraph-index>
        -DTEXT=${CMAKE_CURRENT_SOURCE_DIR}/data/mindi.txt
        -DINDEX=${CMAKE_CURRENT_SOURCE_DIR}/src/exercises/paragraph_index.cpp
        -DOUT=${CMAKE_CURRENT_BINARY_DIR}/paragraph_index_is_current.cpp
        -P ${CMAKE_CURRENT_LIST_FILE})
  endif()
  return()
endif()

if(NOT GENERATOR OR NOT TEXT OR NOT INDEX OR NOT OUT)
  message(FATAL_ERROR "paragraph_index.cmake needs GENERATOR, TEXT, INDEX and OUT")
endif()
execute_process(COMMAND ${GENERATOR} ${TEXT} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "glance-paragraph-index failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${INDEX} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "src/exercises/paragraph_index.cpp is not what glance-paragraph-index makes of data/mindi.txt.\n"
    "Run glance-paragraph-index data/mindi.txt src/exercises/paragraph_index.cpp from the source tree.")
endif()
message(STATUS "the paragraph index is current")
