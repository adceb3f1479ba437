# From the native build: the browser page built by Emscripten in web/ of the
# build tree (a build of its own, since it needs Emscripten's compilers),
# and the page test in the system's Chromium. Without Emscripten the test
# says what is missing and skips.
find_program(GLANCE_EMCMAKE emcmake)
set(GLANCE_PAGE_DIR ${CMAKE_BINARY_DIR}/web/page)
if(GLANCE_EMCMAKE)
  # Debian's Emscripten finds its JavaScript tools (acorn) among Debian's node packages.
  find_path(GLANCE_NODE_PACKAGES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH)
  set(web_env ${CMAKE_COMMAND} -E env NODE_PATH=${GLANCE_NODE_PACKAGES})
  include(ExternalProject)
  ExternalProject_Add(glance-page
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/web
    CONFIGURE_COMMAND ${web_env} ${GLANCE_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR>
      -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=Release
    BUILD_COMMAND ${web_env} ${CMAKE_COMMAND} --build <BINARY_DIR>
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
else()
  message(STATUS "Emscripten was not found (Debian: emscripten): no browser page")
endif()

if(GLANCE_TESTS)
  add_test(NAME web_page
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/web/page_test.sh ${GLANCE_PAGE_DIR}
      $<TARGET_FILE:glance-headless> ${PROJECT_SOURCE_DIR}/data)
  set_tests_properties(web_page PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
  # The SCORM packages (web/lms) and the page inside a stand-in learning platform.
  add_test(NAME web_lms
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/web/lms_test.sh ${CMAKE_BINARY_DIR}/web/lms
      $<TARGET_FILE:glance-headless> ${PROJECT_SOURCE_DIR}/data ${CMAKE_BINARY_DIR}/lms-schemas)
  set_tests_properties(web_lms PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)
  # The page's pupils apart from the trainer: the name rule in Node.js, the
  # dialog in Chromium where it is installed (no Emscripten needed).
  find_program(GLANCE_TEST_NODE NAMES node nodejs)
  if(GLANCE_TEST_NODE)
    add_test(NAME web_pupils COMMAND ${GLANCE_TEST_NODE} ${PROJECT_SOURCE_DIR}/tests/web/pupils_test.mjs)
    set_tests_properties(web_pupils PROPERTIES TIMEOUT 120)
    # The page's server keeps to its folder (links followed) and streams.
    add_test(NAME web_serve COMMAND ${GLANCE_TEST_NODE} ${PROJECT_SOURCE_DIR}/tests/web/serve_test.mjs)
    set_tests_properties(web_serve PROPERTIES TIMEOUT 120)
  endif()
endif()
