# expect_run(SUCCEEDS REGEX COMMAND [ARGS...]) passes when the command ends with status 0 (SUCCEEDS
# true) or with any other (false: a refusal must both say why and fail), and its output, standard
# output and standard error together, matches REGEX; otherwise it stops the script with an error.
#
# As a script: cmake -DEXPECT=REGEX -DSUCCEEDS=ON|OFF -P ExpectRun.cmake -- COMMAND [ARGS...]
function(expect_run succeeds regex)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    message("${output}")
    if(succeeds AND NOT status EQUAL 0)
        message(FATAL_ERROR "ended with status ${status}; it must succeed")
    endif()
    if(NOT succeeds AND status EQUAL 0)
        message(FATAL_ERROR "ended with status 0; a refusal must fail")
    endif()
    if(NOT output MATCHES "${regex}")
        message(FATAL_ERROR "ended with status ${status} without saying \"${regex}\"")
    endif()
endfunction()

# The arguments of the running script after "--": the command it runs.
function(command_after_dashes out)
    set(command "")
    set(collecting OFF)
    math(EXPR last "${CMAKE_ARGC} - 1")
    foreach(i RANGE ${last})
        if(collecting)
            list(APPEND command "${CMAKE_ARGV${i}}")
        elseif(CMAKE_ARGV${i} STREQUAL "--")
            set(collecting ON)
        endif()
    endforeach()
    set(${out} "${command}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    command_after_dashes(command)
    expect_run("${SUCCEEDS}" "${EXPECT}" ${command})
endif()
