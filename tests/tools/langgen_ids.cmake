# Runs langgen on two copies of the table of the forms' texts: in one the
# second row of texts takes the id of the first, in the other the first row
# of texts loses its id. Checks that the tool fails each time, names the row
# (its line and offset) and writes nothing.
#   cmake -DLANGGEN=... -DTABLE=... -DWORK=... -P langgen_ids.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${TABLE} lines ENCODING UTF-8)

# The copies. `firstId`, `firstLine`, `firstOffset`: the first row of texts;
# `secondLine`, `secondOffset`: the row after it.
set(dup "")
set(empty "")
set(number 0)
set(rowsSeen 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  set(dupLine "${line}")
  set(emptyLine "${line}")
  if(NOT line MATCHES "^#" AND NOT line MATCHES "^id\t" AND rowsSeen LESS 2)
    string(REGEX MATCH "^([^\t]*)\t([^\t]*)\t" head "${line}")
    # The row without its id: REGEX REPLACE would match "^" again after the
    # first field.
    string(FIND "${line}" "\t" tab)
    string(SUBSTRING "${line}" ${tab} -1 rest)
    if(rowsSeen EQUAL 0)
      set(firstId "${CMAKE_MATCH_1}")
      set(firstLine ${number})
      set(firstOffset "${CMAKE_MATCH_2}")
      set(emptyLine "${rest}")
    else()
      set(secondLine ${number})
      set(secondOffset "${CMAKE_MATCH_2}")
      set(dupLine "${firstId}${rest}")
    endif()
    math(EXPR rowsSeen "${rowsSeen} + 1")
  endif()
  string(APPEND dup "${dupLine}\n")
  string(APPEND empty "${emptyLine}\n")
endforeach()
if(rowsSeen LESS 2)
  message(FATAL_ERROR "the table ${TABLE} has fewer than two rows to break")
endif()
file(WRITE ${WORK}/duplicate/texts.tsv "${dup}")
file(WRITE ${WORK}/empty/texts.tsv "${empty}")

set(want_duplicate
    "texts.tsv:${secondLine}: row ${secondOffset}: the id \"${firstId}\" is also the id of row ${firstOffset} (line ${firstLine})")
set(want_empty "texts.tsv:${firstLine}: row ${firstOffset}: the id is empty")
foreach(kind duplicate empty)
  set(dir ${WORK}/${kind})
  execute_process(
    COMMAND ${LANGGEN} ${dir}/texts.tsv ${dir}/out.lan ${dir}/out.cpp ${dir}/langid.h
    RESULT_VARIABLE result
    ERROR_VARIABLE errors)
  if(result EQUAL 0)
    message(FATAL_ERROR "langgen accepted a table with an ${kind} id")
  endif()
  string(FIND "${errors}" "${want_${kind}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "langgen did not name the row of the ${kind} id; want \"${want_${kind}}\", got:\n${errors}")
  endif()
  if(EXISTS ${dir}/out.lan OR EXISTS ${dir}/out.cpp OR EXISTS ${dir}/langid.h)
    message(FATAL_ERROR "langgen wrote its output despite the ${kind} id")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
