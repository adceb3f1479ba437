# glance-check-content DATA_DIR [TABLE] checks the texts in data/ (the Mind
# Imaging paragraphs and short records, the word files, the guide pages) and,
# with the tile table, that each tile's texts name what its picture shows.
add_executable(glance-check-content ${PROJECT_SOURCE_DIR}/tools/check_content.cpp)
target_link_libraries(glance-check-content PRIVATE glance_host_null glance_exercises glance_input glance_pc)
set_target_properties(glance-check-content PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
if(GLANCE_TESTS)
  enable_testing()
  add_test(NAME content_is_sound
    COMMAND glance-check-content ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/tools/content/mind_imaging_tiles.tsv)
endif()
