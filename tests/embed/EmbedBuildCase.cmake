# One build through lumeral_embed_resources in a small project of its own (cmake -P).
#   CASE collision:         two files whose names hash alike; the build must fail and say why.
#   CASE optional_missing:  OPTIONAL files, one missing; configure warns, the build succeeds, and
#                           the missing file comes out empty in both forms while the other is whole.
file(REMOVE_RECURSE ${WORK_DIR})
set(src ${WORK_DIR}/src)
file(MAKE_DIRECTORY ${src})

set(head "cmake_minimum_required(VERSION 3.22)\nproject(embed_probe LANGUAGES CXX)\ninclude(${EMBED_MODULE})\n")
if(CASE STREQUAL "collision")
    # "Aa" and "BB" have the same hash: 65 * 31 + 97 = 66 * 31 + 66.
    file(WRITE ${src}/Aa "first\n")
    file(WRITE ${src}/BB "second\n")
    file(WRITE ${src}/main.cpp "#include \"Probe.h\"\nint main() { int n = 0; return probe::getNamedResource (\"Aa\", n) != nullptr ? 0 : 1; }\n")
    file(WRITE ${src}/CMakeLists.txt "${head}"
        "lumeral_embed_resources(probe NAMESPACE probe HEADER Probe.h FILES Aa BB)\n"
        "add_executable(main main.cpp)\ntarget_link_libraries(main PRIVATE probe)\n")
elseif(CASE STREQUAL "optional_missing")
    file(WRITE ${src}/present.txt "present")
    file(WRITE ${src}/main.cpp
        "#include \"Bytes.h\"\n#include \"Pieces.h\"\n#include <cstring>\n"
        "int main() {\n"
        "  int n = -1;\n"
        "  if (bytes::getNamedResource (\"absent_bin\", n) == nullptr || n != 0 || bytes::absent_binSize != 0) return 1;\n"
        "  if (std::strcmp (bytes::getNamedResource (\"present_txt\", n), \"present\") != 0 || n != 7) return 2;\n"
        "  if (pieces::absent_binPieceCount != 0 || pieces::present_txtPieceCount != 3) return 3;\n"
        "  return std::strcmp (pieces::present_txtPieces[0], \"cHJl\") == 0 ? 0 : 4;\n"
        "}\n")
    file(WRITE ${src}/CMakeLists.txt "${head}"
        "lumeral_embed_resources(bytes_table NAMESPACE bytes HEADER Bytes.h OPTIONAL FILES present.txt absent.bin)\n"
        "lumeral_embed_resources(piece_table NAMESPACE pieces HEADER Pieces.h OPTIONAL BASE64_PIECES 4 FILES present.txt absent.bin)\n"
        "add_executable(main main.cpp)\ntarget_link_libraries(main PRIVATE bytes_table piece_table)\n")
else()
    message(FATAL_ERROR "unknown case ${CASE}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${src} -B ${WORK_DIR}/build -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DLUMERAL_EMBED_TOOL=${EMBED_TOOL}
                RESULT_VARIABLE configured OUTPUT_VARIABLE configure_out ERROR_VARIABLE configure_out)
if(NOT configured EQUAL 0)
    message(FATAL_ERROR "the probe project did not configure:\n${configure_out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build
                RESULT_VARIABLE built OUTPUT_VARIABLE build_out ERROR_VARIABLE build_out)

if(CASE STREQUAL "collision")
    if(built EQUAL 0)
        message(FATAL_ERROR "two names with one hash built without complaint:\n${build_out}")
    endif()
    if(NOT build_out MATCHES "\"Aa\" \\(.*\\) and \"BB\" \\(.*\\) have the same hash")
        message(FATAL_ERROR "the failed build does not name the colliding files:\n${build_out}")
    endif()
else()
    if(NOT configure_out MATCHES "absent\\.bin[ \n]+is[ \n]+missing")
        message(FATAL_ERROR "configure did not warn about the missing file:\n${configure_out}")
    endif()
    if(NOT built EQUAL 0)
        message(FATAL_ERROR "a missing OPTIONAL file failed the build:\n${build_out}")
    endif()
    execute_process(COMMAND ${WORK_DIR}/build/main RESULT_VARIABLE ran)
    if(NOT ran EQUAL 0)
        message(FATAL_ERROR "the probe program read the tables wrongly (exit ${ran})")
    endif()
endif()
