# The committed pictures in data/ must be exactly what glance-pictures draws.
glance_check_generated(NAME pictures_are_current GENERATOR glance-pictures
  REFERENCE ${PROJECT_SOURCE_DIR}/data PATTERN *.pcx ARGS OUT_DIR)
