# The desktop icon: glance-icon draws it, and the committed icons in
# src/host/sdl/icons must be exactly what it draws.
file(GLOB GLANCE_ICON_COMMON CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/common/*.cpp)
add_executable(glance-icon ${CMAKE_CURRENT_LIST_DIR}/make_icon.cpp ${GLANCE_ICON_COMMON})
target_include_directories(glance-icon PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(glance-icon PRIVATE glance_pc PNG::PNG)
glance_check_generated(NAME icon_is_current GENERATOR glance-icon
  REFERENCE ${PROJECT_SOURCE_DIR}/src/host/sdl/icons PATTERN glance-*.png ARGS OUT_DIR)
