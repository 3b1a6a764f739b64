# Copies the asset sources to OUT, appends LINE to their strings file and expects the generator to refuse them with
# a line containing EXPECT.
file(REMOVE_RECURSE ${OUT})
file(COPY ${ASSETS}/ DESTINATION ${OUT}/assets)
file(APPEND ${OUT}/assets/strings.txt "${LINE}\n")
execute_process(COMMAND ${GENERATOR} ${OUT}/assets ${FONT} ${OUT}/tables RESULT_VARIABLE status ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${OUT})
if(status EQUAL 0)
  message(FATAL_ERROR "bundlegen accepted \"${LINE}\"")
endif()
string(FIND "${errors}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "bundlegen refused \"${LINE}\" with \"${errors}\", not \"${EXPECT}\"")
endif()
