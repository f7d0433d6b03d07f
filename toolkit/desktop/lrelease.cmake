# Compiles one .ts file, failing when any of its texts has no finished
# translation (lrelease only warns about them).
execute_process(COMMAND ${LRELEASE} -nounfinished ${TS} -qm ${QM}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lrelease failed on ${TS}: ${out}${err}")
endif()
file(READ ${TS} text)
string(REGEX MATCHALL "type=\"unfinished\"" unfinished "${text}")
list(LENGTH unfinished count)
if(count GREATER 0)
  file(REMOVE ${QM})
  message(FATAL_ERROR "${TS}: ${count} text(s) without a finished translation "
                      "(scripts/translations.py names them)")
endif()
