# cmake -DSCRIPT=tools/demo.sh -DBUILD_DIR=DIR -DDEMO_DIR=DIR -P DemoScriptTest.cmake
# The demo command fails with the demo's own message when the demo refuses an option, and a short run
# succeeds and leaves the screenshots of both renderer paths in the DEMO_DIR it is given, while those
# of the demo's own runs, in BUILD_DIR/demo, stay as they were.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectRun.cmake)
set(own_shots ${BUILD_DIR}/demo/d3d11.bmp ${BUILD_DIR}/demo/ddraw.bmp)

# When each of the demo's own screenshots was written and a hash of it, or "none" for one not made;
# the time, since a run with the same options writes the same picture again.
function(stamp_own_shots out)
    set(stamps "")
    foreach(shot ${own_shots})
        set(stamp none)
        if(EXISTS ${shot})
            file(TIMESTAMP ${shot} time "%s" UTC)
            file(SHA256 ${shot} hash)
            set(stamp "${time}:${hash}")
        endif()
        list(APPEND stamps ${stamp})
    endforeach()
    set(${out} "${stamps}" PARENT_SCOPE)
endfunction()

stamp_own_shots(own_before)
set(demo ${CMAKE_COMMAND} -E env BUILD_DIR=${BUILD_DIR} DEMO_DIR=${DEMO_DIR} ${SCRIPT})
expect_run(OFF "== ddraw.*--frames 0: must be at least 1" ${demo} --frames 0)
set(shots ${DEMO_DIR}/d3d11.bmp ${DEMO_DIR}/ddraw.bmp)
file(REMOVE ${shots})
expect_run(ON "screenshots: " ${demo} --frames 2 --size 64x48 --window 64x48)
foreach(shot ${shots})
    if(NOT EXISTS ${shot})
        message(FATAL_ERROR "${shot} was not made")
    endif()
endforeach()
stamp_own_shots(own_after)
if(NOT own_after STREQUAL own_before)
    message(FATAL_ERROR "the demo's own screenshots in ${BUILD_DIR}/demo were changed")
endif()
