# Files compiled into the program as resource tables, by our own tool (tools/embed).
#
#   lumeral_embed_resources(<target>
#       NAMESPACE <ns>              C++ namespace of the table, one name or several joined by ::
#       HEADER <Name.h>             the generated header, included as "Name.h"
#       [BASE64_PIECES <length>]    store each file as base64 text in pieces of <length> characters
#       [OPTIONAL]                  a file missing when the build is set up gives an empty resource
#       FILES <file>...)            relative paths are taken from the calling folder
#
# Makes the static library <target>; link it to use the table. Every file is a dependency: when
# one changes, only its own source is made and compiled again. The bytes go in through the
# assembler (.incbin), one source per file, so files of several megabytes cost no compile time.
# Several tables can live in one program, each with its own namespace.
#
# A file's resource name is its file name with every character outside A-Z, a-z, 0-9 and "_"
# (dots among them) turned into "_": "caravan.mesh" becomes caravan_mesh. The build fails when a
# resource name is no C++ identifier, when two files share one, or when two names have the same
# lookup hash (h = 31 h + c over the name's bytes as signed chars, 32-bit, from 0).
#
# The header declares, in the namespace:
#   bytes form (the default):
#     extern const char* const <name>;  extern const int <name>Size;   (a NUL follows the bytes)
#     constexpr int namedResourceListSize;
#     namedResourceList[], originalFilenames[], namedResourceData[], namedResourceSizes[]
#                                       the names, file names, bytes and sizes in one order
#     const char* getNamedResource (const char* resourceNameUTF8, int& dataSizeInBytes);
#                                       null and 0 for a null, empty or unknown name
#   BASE64_PIECES form:
#     extern const char* const <name>Pieces[];  extern const int <name>PieceCount;
#                                       join the pieces in order and decode; a missing OPTIONAL
#                                       file has no pieces
#
# Outside this project's tree the tool is taken from the variable LUMERAL_EMBED_TOOL.
function(lumeral_embed_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 EMB "OPTIONAL" "NAMESPACE;HEADER;BASE64_PIECES" "FILES")
    if(EMB_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "lumeral_embed_resources(${target}): unknown arguments ${EMB_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT EMB_NAMESPACE OR NOT EMB_HEADER OR NOT EMB_FILES)
        message(FATAL_ERROR "lumeral_embed_resources(${target}) needs NAMESPACE, HEADER and FILES")
    endif()
    if(NOT EMB_HEADER MATCHES "^[A-Za-z0-9_]+\\.h$")
        message(FATAL_ERROR "lumeral_embed_resources(${target}): HEADER must be a plain file name ending in .h")
    endif()

    if(TARGET lumeral_embed)
        set(tool lumeral_embed)
    elseif(LUMERAL_EMBED_TOOL)
        set(tool ${LUMERAL_EMBED_TOOL})
    else()
        message(FATAL_ERROR "lumeral_embed_resources(${target}): the tool lumeral_embed is not defined yet")
    endif()

    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded)
    string(REGEX REPLACE "\\.h$" "" stem ${EMB_HEADER})
    set(outputs ${out_dir}/${EMB_HEADER})
    set(form_args)
    if(EMB_BASE64_PIECES)
        set(form_args --base64-pieces ${EMB_BASE64_PIECES})
    else()
        list(APPEND outputs ${out_dir}/${stem}.cpp)
    endif()

    set(file_args)
    set(inputs)
    set(index 0)
    foreach(f IN LISTS EMB_FILES)
        get_filename_component(path "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
            list(APPEND file_args "${path}")
            list(APPEND inputs "${path}")
        elseif(EMB_OPTIONAL)
            message(WARNING "${target}: ${path} is missing; its resource stays empty")
            list(APPEND file_args --missing "${path}")
        else()
            message(FATAL_ERROR "${target}: ${path} does not exist")
        endif()
        list(APPEND outputs ${out_dir}/${stem}_${index}.cpp)
        math(EXPR index "${index} + 1")
    endforeach()

    string(MAKE_C_IDENTIFIER "lumeral_embed_${target}" prefix)
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${tool} --header ${out_dir}/${EMB_HEADER} --namespace ${EMB_NAMESPACE}
                --symbol-prefix ${prefix} ${form_args} ${file_args}
        DEPENDS ${tool} ${inputs}
        COMMENT "Embedding ${index} files as ${EMB_HEADER}"
        VERBATIM)

    add_library(${target} STATIC ${outputs})
    target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
