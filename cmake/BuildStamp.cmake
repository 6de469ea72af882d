# The build's own stamp: the commit it was made from and when, for the about panel.
#
#   lumeral_build_stamp(<target> NAMESPACE <ns> SOURCE_DIR <dir> DSP_DIR <dir>)
#
# Adds to <target> a generated source that defines, in namespace <ns>:
#   const char* buildCommit();   the seven-character hash of HEAD, "" when SOURCE_DIR is no checkout
#                                (of its own: lying inside another one does not count)
#   long long buildDate();       the build time in UTC as the digits YYYYMMDDhhmmss
#   const char* dspStamp();      the hash of the last commit that changed DSP_DIR, "" without git
# The stamp is worked out at every build (a checkout may move without CMake running), but its
# file is written only when a value changed, so a build with nothing new compiles nothing. The
# time is SOURCE_DATE_EPOCH when it is set (a reproducible build); otherwise the time the commit
# was first built here, kept while the commit stays the same.
#
# Run as a script (cmake -P) it writes the file: -DSOURCE_DIR= -DDSP_DIR= -DNAMESPACE= -DOUTPUT=.

if(CMAKE_SCRIPT_MODE_FILE)
    set(commit "")
    set(dsp "")
    find_program(git_tool git)
    if(git_tool)
        # Only a checkout of the source tree itself counts, not one the tree happens to lie in.
        execute_process(COMMAND ${git_tool} -C ${SOURCE_DIR} rev-parse --show-toplevel
                        OUTPUT_VARIABLE top ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
        file(REAL_PATH "${SOURCE_DIR}" source_real)
        if(NOT failed AND NOT top STREQUAL "")
            file(REAL_PATH "${top}" top)
        endif()
        if(NOT failed AND top STREQUAL source_real)
            execute_process(COMMAND ${git_tool} -C ${SOURCE_DIR} rev-parse --short=7 HEAD
                            OUTPUT_VARIABLE commit ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
            execute_process(COMMAND ${git_tool} -C ${SOURCE_DIR} log -1 --abbrev=7 --format=%h -- ${DSP_DIR}
                            OUTPUT_VARIABLE dsp ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        endif()
    endif()
    foreach(value commit dsp)
        if(NOT "${${value}}" MATCHES "^[0-9a-f]*$")
            set(${value} "")
        endif()
    endforeach()

    # string(TIMESTAMP) takes SOURCE_DATE_EPOCH itself when it is set.
    string(TIMESTAMP now "%Y%m%d%H%M%S" UTC)
    set(date ${now})
    if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "" AND EXISTS ${OUTPUT})
        file(STRINGS ${OUTPUT} previous REGEX "^// commit [0-9a-f]* built [0-9]+$")
        if(previous MATCHES "^// commit ([0-9a-f]*) built ([0-9]+)$")
            set(previous_date "${CMAKE_MATCH_2}")
            if("${CMAKE_MATCH_1}" STREQUAL "${commit}")
                set(date ${previous_date})
            endif()
        endif()
    endif()

    set(text "// Made by cmake/BuildStamp.cmake at build time; do not edit.\n")
    string(APPEND text "// commit ${commit} built ${date}\n")
    string(APPEND text "namespace ${NAMESPACE}\n{\n")
    string(APPEND text "const char* buildCommit() { return \"${commit}\"; }\n")
    string(APPEND text "long long buildDate() { return ${date}LL; }\n")
    string(APPEND text "const char* dspStamp() { return \"${dsp}\"; }\n")
    string(APPEND text "} // namespace ${NAMESPACE}\n")
    file(WRITE ${OUTPUT}.new "${text}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
    file(REMOVE ${OUTPUT}.new)
    return()
endif()

function(lumeral_build_stamp target)
    cmake_parse_arguments(PARSE_ARGV 1 STAMP "" "NAMESPACE;SOURCE_DIR;DSP_DIR" "")
    set(output ${CMAKE_CURRENT_BINARY_DIR}/build_stamp/BuildStampValues.cpp)
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/build_stamp)
    add_custom_target(${target}_build_stamp
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${STAMP_SOURCE_DIR} -DDSP_DIR=${STAMP_DSP_DIR}
                -DNAMESPACE=${STAMP_NAMESPACE} -DOUTPUT=${output} -P ${PROJECT_SOURCE_DIR}/cmake/BuildStamp.cmake
        BYPRODUCTS ${output}
        COMMENT "Reading the build's commit and time"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
    add_dependencies(${target} ${target}_build_stamp)
endfunction()
