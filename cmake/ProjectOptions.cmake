# Warnings apply to the project's own targets only; third-party code (GoogleTest) keeps its own flags.
function(norvak_project_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
endfunction()
