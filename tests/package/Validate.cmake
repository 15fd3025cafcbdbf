cmake_minimum_required(VERSION 3.25)
# Runs a validator of desktop files over FILE; a validator that is not installed is a failure.
#   cmake -DTOOL=<program or empty> -DNAME=<its name> -DPACKAGE=<its Debian package> -DFILE=... -P Validate.cmake [-- args]
if(NOT TOOL OR NOT EXISTS "${TOOL}")
    message(FATAL_ERROR "${NAME} is missing: install ${PACKAGE} (bash tools/dev.sh test installs it)")
endif()
execute_process(COMMAND ${TOOL} ${ARGS} ${FILE} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
message("${out}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NAME}: ${FILE} is not valid (status ${status})")
endif()
