cmake_minimum_required(VERSION 3.25)

# Fails when a source file includes a header of a layer its folder may not use, or when a
# folder that must stay free of Qt includes a Qt header. The table is ARCHITECTURE.md's.
#
#   cmake -DSOURCE_DIR=<source root> -P cmake/check_layers.cmake

# folder | the folders its files may include from (its own first) | qt when Qt is allowed
set(LAYERS
    "engine|engine|"
    "config/ini|config/ini|"
    "platform/modules|platform|qt"
    "platform|platform engine|qt"
    "config|config engine platform|qt"
    "resources/generator|resources|qt"
    "resources|resources|qt"
    "skin|skin engine config platform resources|qt"
    "tools/core|tools/core engine config/ini|"
    "tools/views|tools engine config platform skin resources|qt"
    "app|app tools skin config platform engine resources|qt"
    "options|options app tools skin config platform engine resources|qt"
    "shell|shell options app tools skin config platform engine resources|qt"
    "cli|cli engine tools/core config/ini|"
    "skins|skins|qt")

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

set(problems "")
foreach(entry IN LISTS LAYERS)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 folder)
    list(GET fields 1 allowed)
    list(LENGTH fields count)
    set(qt "")
    if(count GREATER 2)
        list(GET fields 2 qt)
    endif()
    string(REPLACE " " ";" allowed "${allowed}")
    # The files of this folder itself; its sub-folders have rows of their own.
    file(GLOB files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(path IN LISTS files)
        file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        file(RELATIVE_PATH name "${SOURCE_DIR}" "${path}")
        foreach(line IN LISTS includes)
            if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
                set(target "${CMAKE_MATCH_1}")
                if(NOT target MATCHES "/")
                    continue()
                endif()
                set(ok FALSE)
                foreach(layer IN LISTS allowed)
                    string(LENGTH "${layer}/" length)
                    string(SUBSTRING "${target}" 0 ${length} head)
                    if(head STREQUAL "${layer}/")
                        set(ok TRUE)
                        break()
                    endif()
                endforeach()
                if(NOT ok)
                    string(APPEND problems "  ${name}: \"${target}\" is outside what ${folder}/ may use\n")
                endif()
            elseif(NOT qt AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|qt[a-z]*/[^>]*)>")
                string(APPEND problems "  ${name}: <${CMAKE_MATCH_1}> in ${folder}/, which stays free of Qt\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Includes across the layer table (ARCHITECTURE.md):\n${problems}")
endif()
