# Plays one golden script with the real program and compares its standard output with the
# committed expected output. Set RAILYARD_UPDATE_GOLDEN=1 to rewrite the expected file instead.
get_filename_component(name ${SCRIPT} NAME_WE)
set(data ${WORK}/${name})
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})
execute_process(
    COMMAND ${RAILYARD} --script ${SCRIPT} --seed 1 --lang en --now 2026-01-05T09:00:00 --data-dir ${data}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE log
    RESULT_VARIABLE status
    WORKING_DIRECTORY ${data})
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: exit status ${status}\n${log}")
endif()
if(DEFINED ENV{RAILYARD_UPDATE_GOLDEN})
    file(WRITE ${EXPECTED} "${output}")
    return()
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
    file(WRITE ${data}/actual.txt "${output}")
    message(FATAL_ERROR "${name}: output differs from ${EXPECTED}\nactual output in ${data}/actual.txt\n${output}")
endif()
