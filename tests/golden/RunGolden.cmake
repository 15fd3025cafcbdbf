cmake_minimum_required(VERSION 3.25)
# Plays a golden script with the real program and compares its standard output with the
# committed expected output. A script's first lines may hold "# args: ..." with further options
# for its run. When NAME.then.script exists it is played next on the same data folder (a second
# start of the game) and its output follows. Set RAILYARD_UPDATE_GOLDEN=1 to rewrite the
# expected file instead of comparing.
get_filename_component(name ${SCRIPT} NAME_WE)
set(data ${WORK}/${name})
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})

set(output "")
get_filename_component(folder ${SCRIPT} DIRECTORY)
set(parts ${SCRIPT})
if(EXISTS ${folder}/${name}.then.script)
    list(APPEND parts ${folder}/${name}.then.script)
endif()
foreach(part ${parts})
    set(args --seed 1 --lang en)
    set(now --now 2026-01-05T09:00:00)
    file(STRINGS ${part} directives REGEX "^# args: ")
    foreach(directive ${directives})
        string(REPLACE "# args: " "" extra "${directive}")
        separate_arguments(extra UNIX_COMMAND "${extra}")
        if("--now" IN_LIST extra)
            set(now "")
        endif()
        list(APPEND args ${extra})
    endforeach()
    list(APPEND args ${now})
    execute_process(
        COMMAND ${RAILYARD} --script ${part} ${args} --data-dir ${data}
        OUTPUT_VARIABLE partOutput
        ERROR_VARIABLE log
        RESULT_VARIABLE status
        WORKING_DIRECTORY ${data})
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${part}: exit status ${status}\n${log}")
    endif()
    string(APPEND output "${partOutput}")
endforeach()

if(DEFINED ENV{RAILYARD_UPDATE_GOLDEN})
    file(WRITE ${EXPECTED} "${output}")
    return()
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
    file(WRITE ${data}/actual.txt "${output}")
    message(FATAL_ERROR "${name}: output differs from ${EXPECTED}\nactual output in ${data}/actual.txt\n${output}")
endif()
