# The desktop icon: glance-icon draws it, and the committed icons in
# src/host/sdl/icons must be exactly what it draws.
#
# Included by the build, this file adds the tool and the test icon_is_current;
# run as a script (cmake -DGENERATOR=... -DOUT_DIR=... -DICON_DIR=... -P
# icon.cmake) it is that test.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  file(GLOB GLANCE_ICON_COMMON CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/common/*.cpp)
  add_executable(glance-icon ${CMAKE_CURRENT_LIST_DIR}/make_icon.cpp ${GLANCE_ICON_COMMON})
  target_include_directories(glance-icon PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(glance-icon PRIVATE glance_pc PNG::PNG)
  if(GLANCE_TESTS)
    enable_testing()
    add_test(NAME icon_is_current
      COMMAND ${CMAKE_COMMAND}
        -DGENERATOR=$<TARGET_FILE:glance-icon>
        -DOUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/icon_is_current
        -DICON_DIR=${PROJECT_SOURCE_DIR}/src/host/sdl/icons
        -P ${CMAKE_CURRENT_LIST_FILE})
  endif()
  return()
endif()

if(NOT GENERATOR OR NOT OUT_DIR OR NOT ICON_DIR)
  message(FATAL_ERROR "icon.cmake needs GENERATOR, OUT_DIR and ICON_DIR")
endif()
file(REMOVE_RECURSE ${OUT_DIR})
execute_process(COMMAND ${GENERATOR} ${OUT_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "glance-icon failed: ${result}")
endif()
foreach(size 64 128 256)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/glance-${size}.png ${ICON_DIR}/glance-${size}.png
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "src/host/sdl/icons/glance-${size}.png is not what glance-icon draws.\n"
      "Run glance-icon src/host/sdl/icons from the source tree and commit the icons.")
  endif()
endforeach()
message(STATUS "${CMAKE_CURRENT_LIST_FILE}: the icons are current")
