# Each case is a layer, a header it may include and one it may not. The test
# compiles a one-line file of each with the layer's own include folders: the
# first must compile, the second must fail for want of the header. A layer
# that could reach a header it may not use would fail its test.
set(GLANCE_LAYER_CASES
  # layer        may include             may not include
  "files         files/plain_file.h      pc/video.h"
  "pc            pc/video.h              input/services.h"
  "input         pc/keyboard.h           video/screen.h"
  "video         input/services.h        store/settings.h"
  "store         input/services.h        video/screen.h"
  "screens       store/settings.h        exercises/exercises.h"
  "exercises     video/screen.h          host/headless/runner.h"
  "exercises     store/settings.h        screens/screens.h"
  "shell         exercises/exercises.h   host/common/screen_image.h"
  "host/common   pc/video.h              shell/program.h"
  "host/window   pc/keyboard.h           input/services.h"
  "host/null     pc/host.h               video/screen.h"
  "host/headless shell/program.h         exercises/rounds.h"
)

foreach(case ${GLANCE_LAYER_CASES})
  string(REGEX REPLACE " +" ";" case "${case}")
  list(GET case 0 layer)
  list(GET case 1 allowed)
  list(GET case 2 forbidden)
  string(REPLACE "/" "_" target "glance_${layer}")
  string(REGEX REPLACE "[/.]" "_" what "${forbidden}")
  set(name "layers.${target}_cannot_include_${what}")
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DCOMPILER=${CMAKE_CXX_COMPILER}
      "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,|>"
      -DALLOWED=${allowed} -DFORBIDDEN=${forbidden}
      -DOUT_DIR=${CMAKE_CURRENT_BINARY_DIR}/layer_checks/${name}
      -P ${CMAKE_CURRENT_LIST_DIR}/check_include.cmake)
endforeach()
