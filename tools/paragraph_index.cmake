# glance-paragraph-index writes the ParagraphIndex source from data/mindi.txt;
# the committed src/exercises/paragraph_index.cpp must be exactly what it makes.
add_executable(glance-paragraph-index ${CMAKE_CURRENT_LIST_DIR}/make_paragraph_index.cpp)
glance_check_generated(NAME paragraph_index_is_current GENERATOR glance-paragraph-index
  REFERENCE ${PROJECT_SOURCE_DIR}/src/exercises PATTERN paragraph_index.cpp
  ARGS ${PROJECT_SOURCE_DIR}/data/mindi.txt OUT_DIR/paragraph_index.cpp)
