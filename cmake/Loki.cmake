# Loki's headers live in /usr/include, which must never be on the cross include path (glibc's headers
# would shadow the Windows runtime's). A folder of the build's own holds only a link to them.
set(NORVAK_LOKI_DIR /usr/include/loki CACHE PATH "Loki headers (libloki-dev)")
if(NOT EXISTS ${NORVAK_LOKI_DIR}/flex/flex_string.h)
    message(FATAL_ERROR "Loki flex_string not found in ${NORVAK_LOKI_DIR}: install libloki-dev")
endif()
set(_loki_root ${CMAKE_BINARY_DIR}/loki-include)
file(MAKE_DIRECTORY ${_loki_root})
file(CREATE_LINK ${NORVAK_LOKI_DIR} ${_loki_root}/loki SYMBOLIC)
add_library(loki INTERFACE)
target_include_directories(loki SYSTEM INTERFACE ${_loki_root})
