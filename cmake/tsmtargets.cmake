# How every folder defines its targets: sources are listed by name (no globbing, so a file left
# out of the list is an error to the reader, not a silent omission), and every library sees the
# tree from its root ("#include <datalib/tsmstring.h>").

# tsm_add_library(<name> STATIC|SHARED|MODULE SOURCES <files...> [LIBS <public...>] [PRIVATE_LIBS <...>])
function(tsm_add_library name type)
    cmake_parse_arguments(L "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
    if(NOT L_SOURCES)
        message(FATAL_ERROR "tsm_add_library(${name}): no SOURCES")
    endif()
    add_library(${name} ${type} ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(L_LIBS)
        target_link_libraries(${name} PUBLIC ${L_LIBS})
    endif()
    if(L_PRIVATE_LIBS)
        target_link_libraries(${name} PRIVATE ${L_PRIVATE_LIBS})
    endif()
endfunction()
