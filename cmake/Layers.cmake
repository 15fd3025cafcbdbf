# railyard_layer(<target> FOLDERS <folder>... [BELOW <target>...] SOURCES <file>...)
#
# One floor of the game: a static library of the folders of src/ named, linking the floors below
# it. Its sources (and whoever links it) find headers through a folder of links made for it in the
# build tree, holding only its own folders: with the links of the floors below, which come through
# their libraries, a source sees its floor and what lies under it, and an include of a folder of a
# higher floor is "No such file" at compile time.
function(railyard_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;BELOW;SOURCES")
    set(view ${CMAKE_BINARY_DIR}/layers/${target})
    file(MAKE_DIRECTORY ${view})
    foreach(folder IN LISTS LAYER_FOLDERS)
        if(NOT EXISTS ${view}/${folder})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
        endif()
    endforeach()
    add_library(${target} STATIC ${LAYER_SOURCES})
    target_include_directories(${target} PUBLIC ${view})
    target_compile_options(${target} PRIVATE ${RAILYARD_WARNINGS})
    target_link_libraries(${target} PUBLIC ${LAYER_BELOW})
endfunction()
