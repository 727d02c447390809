# Compiles amount_compare.cpp once per case and checks that the compiler
# refuses every raw comparison of two amounts and every implicit conversion
# to or from a double, while the case "none" (through Stored()) compiles, so
# that a refusal is the type's and not a broken command.
#   cmake -DCXX=... -DSOURCE=... -DINCLUDE=... -DWORK=... -P amount_compare.cmake
file(MAKE_DIRECTORY ${WORK})
set(cases NONE LESS GREATER EQUAL NOT_EQUAL LESS_EQUAL SPACESHIP TO_DOUBLE FROM_DOUBLE WITH_DOUBLE)
set(failed "")
foreach(c IN LISTS cases)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE} -DCASE_${c} ${SOURCE}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(c STREQUAL "NONE")
    if(NOT result EQUAL 0)
      list(APPEND failed "the plain case did not compile: ${err}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failed "${c} compiled")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "records::Amount: ${failed}")
endif()
message(STATUS "every raw comparison and conversion of records::Amount is refused")
