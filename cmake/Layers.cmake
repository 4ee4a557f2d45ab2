# add_layer(NAME FOLDERS folder... [USES layer...]): a library of everything in those folders under src/.
function(add_layer name)
    cmake_parse_arguments(LAYER "" "" "FOLDERS;USES" ${ARGN})
    list(TRANSFORM LAYER_FOLDERS REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/src/\\1/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    file(CONFIGURE OUTPUT empty.cpp CONTENT "")
    add_library(${name} STATIC ${sources} ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)

    set(layers ${name})
    foreach(used IN LISTS LAYER_USES)
        get_target_property(beneath ${used} LAYERS)
        list(APPEND layers ${beneath})
        target_link_libraries(${name} PUBLIC ${used})
    endforeach()
    # Each layer before the ones it uses, once: linked whole, a layer named twice would be defined twice.
    list(REVERSE layers)
    list(REMOVE_DUPLICATES layers)
    list(REVERSE layers)
    set_target_properties(${name} PROPERTIES LAYERS "${layers}" FOLDERS "${LAYER_FOLDERS}")
endfunction()

# add_program(NAME source... USES layer): links the layer and all beneath it whole, since components register
# themselves and nothing else may refer to them.
function(add_program name)
    cmake_parse_arguments(PROGRAM "" "USES" "" ${ARGN})
    add_executable(${name} ${PROGRAM_UNPARSED_ARGUMENTS})
    get_target_property(layers ${PROGRAM_USES} LAYERS)
    target_link_libraries(${name} PRIVATE ${layers})
    list(JOIN layers "," layers)
    set_target_properties(${name} PROPERTIES LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${layers}")
endfunction()
