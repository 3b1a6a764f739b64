# Runs bundlegen twice into OUT/first and OUT/second and fails on any file that differs or is missing in one.
file(REMOVE_RECURSE ${OUT})
foreach(run first second)
  execute_process(COMMAND ${GENERATOR} ${ASSETS} ${FONT} ${OUT}/${run}/tables ${OUT}/${run}/bundle RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "bundlegen failed (${status}) in the ${run} run")
  endif()
endforeach()
# one diff over both trees: a compare per file would spawn a thousand processes
execute_process(COMMAND diff -rq ${OUT}/first ${OUT}/second RESULT_VARIABLE differs OUTPUT_VARIABLE report)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "the two runs differ:\n${report}")
endif()
file(REMOVE_RECURSE ${OUT})
