# cmake -DSCRIPT=tools/demo.sh -DBUILD_DIR=DIR -P DemoScriptTest.cmake
# The demo command fails with the demo's own message when the demo refuses an option, and a short run
# succeeds and leaves the screenshots of both renderer paths.
include(${CMAKE_CURRENT_LIST_DIR}/ExpectRun.cmake)
set(demo ${CMAKE_COMMAND} -E env BUILD_DIR=${BUILD_DIR} ${SCRIPT})
expect_run(OFF "== ddraw.*--frames 0: must be at least 1" ${demo} --frames 0)
set(shots ${BUILD_DIR}/demo/d3d11.bmp ${BUILD_DIR}/demo/ddraw.bmp)
file(REMOVE ${shots})
expect_run(ON "screenshots: " ${demo} --frames 2 --size 64x48 --window 64x48)
foreach(shot ${shots})
    if(NOT EXISTS ${shot})
        message(FATAL_ERROR "${shot} was not made")
    endif()
endforeach()
