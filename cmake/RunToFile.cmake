# cmake -DPROGRAM=... -DARG1=... [-DARG2=... -DARG3=...] -DOUTPUT=file -P RunToFile.cmake: runs
# the program and keeps what it prints in OUTPUT, only when it succeeds (a failed run leaves no
# half-written file).
set(args)
foreach(i 1 2 3)
  if(DEFINED ARG${i})
    list(APPEND args "${ARG${i}}")
  endif()
endforeach()
execute_process(COMMAND ${PROGRAM} ${args} OUTPUT_FILE ${OUTPUT}.part RESULT_VARIABLE status
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "${PROGRAM} ${args} failed (${status}):\n${errors}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
