# Regenerates the sky's data into a folder of the build and compares it byte for byte with what
# is committed under resources/: the meshes and their texts, the sprites, glows and nozzles.txt,
# and the picture set's layout.txt (the bake's pictures come from GL, whose output may change with
# the driver: they are only checked to be all there).
#   cmake -DMESHGEN=... -DSPRITEGEN=... -DSKYBAKE=... -DRESOURCES=... -DWORK=... -DFILE_LISTS=... -P RegenerateAssets.cmake
include(${FILE_LISTS})

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/sky ${WORK}/pictures)

foreach(step "${MESHGEN};${WORK}/sky" "${SPRITEGEN};${WORK}/sky" "${SKYBAKE};--layout;${WORK}/sky;${WORK}/pictures/layout.txt")
    execute_process(COMMAND ${step} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${step} failed (${result}): ${errors}")
    endif()
endforeach()

set(differ)
foreach(f IN LISTS LUMERAL_SKY_GENERATED)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/sky/${f} ${RESOURCES}/sky/${f} RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differ sky/${f})
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/pictures/layout.txt ${RESOURCES}/pictures/layout.txt RESULT_VARIABLE same)
if(NOT same EQUAL 0)
    list(APPEND differ pictures/layout.txt)
endif()
foreach(f IN LISTS LUMERAL_PICTURE_FILES)
    if(NOT EXISTS ${RESOURCES}/pictures/${f})
        list(APPEND differ "pictures/${f} (not committed)")
    endif()
endforeach()

file(GLOB written RELATIVE ${WORK}/sky ${WORK}/sky/*)
list(LENGTH written count)
list(LENGTH LUMERAL_SKY_GENERATED expected)
if(NOT count EQUAL expected)
    list(APPEND differ "the generators wrote ${count} files into sky/, the table holds ${expected}")
endif()

if(differ)
    string(REPLACE ";" "\n  " listed "${differ}")
    message(FATAL_ERROR "The generated sky data differs from resources/ (run tools/make-sky-assets):\n  ${listed}")
endif()
message(STATUS "All ${expected} generated sky files and layout.txt match resources/")
