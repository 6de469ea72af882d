# Our own code builds with warnings on; JUCE's module sources are left as they are.
function(lumeral_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
        -Wcast-align -Woverloaded-virtual -Wno-unused-parameter)
endfunction()

# The DSP relies on seeing NaN and infinity: fast-math must never sneak in.
string(FIND "${CMAKE_CXX_FLAGS}" "fast-math" _lumeral_fast_math)
if(NOT _lumeral_fast_math EQUAL -1)
    message(FATAL_ERROR "-ffast-math breaks the NaN and infinity checks of the DSP")
endif()

# Adds our own sources to a target that also compiles JUCE's modules, with warnings on for
# ours only.
function(lumeral_sources target)
    set(files)
    foreach(f IN LISTS ARGN)
        get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        list(APPEND files "${abs}")
    endforeach()
    target_sources(${target} PRIVATE ${files})
    set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES
        COMPILE_OPTIONS "-Wall;-Wextra;-Wshadow;-Wnon-virtual-dtor;-Woverloaded-virtual;-Wno-unused-parameter")
endfunction()
