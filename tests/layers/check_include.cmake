# Run by a layer test: compiles `#include "ALLOWED"` and `#include "FORBIDDEN"`
# with the include folders INCLUDES (| between them). The first must compile;
# the second must fail because the header is not found there.
string(REPLACE "|" ";" includes "${INCLUDES}")
set(flags)
foreach(dir ${includes})
  list(APPEND flags "-I${dir}")
endforeach()
if(NOT flags)
  message(FATAL_ERROR "the layer has no include folders")
endif()
file(MAKE_DIRECTORY ${OUT_DIR})

function(compile header result output)
  string(MAKE_C_IDENTIFIER "${header}" stem)
  file(WRITE ${OUT_DIR}/${stem}.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${OUT_DIR}/${stem}.cpp
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
  set(${result} ${status} PARENT_SCOPE)
  set(${output} "${errors}" PARENT_SCOPE)
endfunction()

compile(${ALLOWED} status errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${ALLOWED} should compile here and does not:\n${errors}")
endif()
compile(${FORBIDDEN} status errors)
if(status EQUAL 0)
  message(FATAL_ERROR "${FORBIDDEN} compiles here: the layer can reach a header it may not use")
endif()
if(NOT errors MATCHES "No such file|file not found")
  message(FATAL_ERROR "${FORBIDDEN} fails for another reason than a missing header:\n${errors}")
endif()
message(STATUS "${ALLOWED} compiles, ${FORBIDDEN} is out of reach")
