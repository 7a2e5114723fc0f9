# Runs the table generator twice on a tiny sample, on one thread and on two, and fails unless both
# files are the same byte for byte: GEN the generator, DIR a folder for the files, ARGS its options.
separate_arguments(args UNIX_COMMAND "${ARGS}")
foreach(threads 1 2)
  execute_process(COMMAND "${GEN}" ${args} --threads ${threads} --out "${DIR}/tables-${threads}.cpp"
                  OUTPUT_FILE "${DIR}/report-${threads}.txt" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed on ${threads} threads: ${result}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/tables-1.cpp" "${DIR}/tables-2.cpp"
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the tables differ between one thread and two")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/report-1.txt" "${DIR}/report-2.txt"
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the reports differ between one thread and two")
endif()
