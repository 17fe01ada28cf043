# Test executables run under Wine through the emulator wrapper, each in the build tree's prefix.
set(NORVAK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-run.sh ${NORVAK_WINE_PREFIX})

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Gives a program the Windows version that Wine reports to it (win10, win81, win7, vista, winxp64):
# the emulator wrapper reads PROGRAM.exe.winver and sets Wine's per-executable version once per prefix.
function(norvak_set_windows_version target version)
    file(GENERATE OUTPUT $<TARGET_FILE:${target}>.winver CONTENT "${version}")
endfunction()

# Makes a test program a host of one renderer path (d3d11 or ddraw): it gets the Windows version under
# which the library takes that path, and NORVAK_EXPECT_D3D11 (1 or 0) for its expectations.
function(norvak_set_renderer_path target path)
    if(path STREQUAL d3d11)
        norvak_set_windows_version(${target} win10)
    else()
        norvak_set_windows_version(${target} win7)
    endif()
    target_compile_definitions(${target} PRIVATE NORVAK_EXPECT_D3D11=$<STREQUAL:${path},d3d11>)
endfunction()

# Caps the shader model that Wine's Direct3D offers a program: 4 makes its device one of feature level
# 10_1, as on Direct3D 10 class graphics. The emulator wrapper reads PROGRAM.exe.shadermodel.
function(norvak_set_shader_model target model)
    file(GENERATE OUTPUT $<TARGET_FILE:${target}>.shadermodel CONTENT "${model}")
endfunction()

# Gives a program a GlobalFlag of its own (Image File Execution Options), read by Wine's loader at the
# program's start: 0x20, heap free checking, fills every freed heap block at once, so that a use of
# freed memory fails where it happens instead of when the block is next reused.
function(norvak_set_global_flag target flags)
    file(GENERATE OUTPUT $<TARGET_FILE:${target}>.globalflag CONTENT "${flags}")
endfunction()

# The time limit of every test program in seconds, so that a program that hangs fails alone, by name.
# The slowest programs take about 40 s on a loaded machine.
set(NORVAK_TEST_TIMEOUT 180)
# It is also ctest's default for a test that sets no limit of its own: ctest reads the default from
# the build tree's DartConfiguration.tcl, where the CTest module would write it.
file(WRITE ${CMAKE_BINARY_DIR}/DartConfiguration.tcl "TimeOut: ${NORVAK_TEST_TIMEOUT}\n")

# norvak_add_wine_test(NAME SOURCES src... [LIBS lib...] [WINVER version] [SHADER_MODEL model]
#                      [ENVIRONMENT VAR=value...] [SCREEN])
# One executable with many cases: a Wine process start costs about half a second. SCREEN marks a
# program that reads its pictures back from the screen: such programs never run at the same time,
# since their windows would cover each other.
function(norvak_add_wine_test name)
    cmake_parse_arguments(T "SCREEN" "WINVER;SHADER_MODEL" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    norvak_project_target(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} norvak_test_support GTest::gmock_main)
    if(T_WINVER)
        norvak_set_windows_version(${name} ${T_WINVER})
    endif()
    if(T_SHADER_MODEL)
        norvak_set_shader_model(${name} ${T_SHADER_MODEL})
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${NORVAK_TEST_TIMEOUT})
    if(T_SCREEN)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK screen)
    endif()
    if(T_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
endfunction()
