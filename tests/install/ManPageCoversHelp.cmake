# Every option that a program's --help names is in its manual page.
# cmake -DPROGRAM=... -DPAGE=... -P ManPageCoversHelp.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help ERROR_VARIABLE help_err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${rc}): ${help_err}")
endif()
string(REGEX MATCHALL "--[a-z][a-z0-9-]*" options "${help}")
list(REMOVE_DUPLICATES options)
list(LENGTH options count)
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help names no option")
endif()

file(READ ${PAGE} page)
string(REPLACE "\\-" "-" page "${page}")  # roff's minus signs
set(missing)
foreach(option ${options})
  string(REGEX MATCH "(^|[^a-z0-9-])${option}([^a-z0-9-]|$)" found "${page}")
  if(NOT found)
    list(APPEND missing ${option})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${PAGE} lacks options of ${PROGRAM} --help: ${missing}")
endif()
message(STATUS "${PAGE}: all ${count} options of --help")
