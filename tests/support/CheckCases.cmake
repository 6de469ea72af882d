# Run as `cmake -DEXECUTABLE=<test executable> -DCASES=<case;...> -P CheckCases.cmake`: fails
# unless every test the executable lists is named by exactly one case (a case is a test's name
# without its suite, as the filter *.<case> picks it) and every case names exactly one test.
execute_process(COMMAND ${EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${listed})")
endif()

# Suites stand at the line's start ending in a dot, their tests below, indented.
string(REPLACE "\n" ";" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
    if(line MATCHES "^  ([^ ]+)")
        list(APPEND names "${CMAKE_MATCH_1}")
    endif()
endforeach()

set(problems)
foreach(test IN LISTS names)
    list(FIND CASES "${test}" found)
    if(found EQUAL -1)
        list(APPEND problems "test ${test} has no case (add it to CASES)")
    endif()
endforeach()
foreach(case IN LISTS CASES)
    set(matches 0)
    foreach(test IN LISTS names)
        if(test STREQUAL case)
            math(EXPR matches "${matches} + 1")
        endif()
    endforeach()
    if(NOT matches EQUAL 1)
        list(APPEND problems "case ${case} names ${matches} tests")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "${EXECUTABLE}:\n  ${text}")
endif()
list(LENGTH names count)
message(STATUS "${count} tests, each with a case of its own")
