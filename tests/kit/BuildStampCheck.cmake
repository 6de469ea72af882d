# Runs cmake/BuildStamp.cmake as the build does and checks what it writes:
#   cmake -DSCRIPT=<BuildStamp.cmake> -DCHECKOUT=<a git checkout> -DWORK=<scratch folder> -P BuildStampCheck.cmake
# A tree that is no checkout has no commit; SOURCE_DATE_EPOCH sets the time; without it the time
# of an earlier build of the same commit is kept; a checkout gives seven hex digits.

function(stamp source output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source} -DDSP_DIR=src -DNAMESPACE=check::stamp
                            -DOUTPUT=${output} -P ${SCRIPT}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "the stamp script failed for ${source}")
    endif()
    file(READ ${output} text)
    set(text "${text}" PARENT_SCOPE)
endfunction()

function(expect text pattern what)
    if(NOT text MATCHES "${pattern}")
        message(FATAL_ERROR "${what}: expected ${pattern} in\n${text}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/plain)

set(ENV{SOURCE_DATE_EPOCH} 86400)
stamp(${WORK}/plain ${WORK}/plain.cpp)
expect("${text}" "buildCommit\\(\\) { return \"\"; }" "no checkout, no commit")
expect("${text}" "dspStamp\\(\\) { return \"\"; }" "no checkout, no DSP stamp")
expect("${text}" "buildDate\\(\\) { return 19700102000000LL; }" "SOURCE_DATE_EPOCH is the build time")
expect("${text}" "namespace check::stamp" "the namespace asked for")

# Without SOURCE_DATE_EPOCH the time of the first build of a commit stays while the commit does.
unset(ENV{SOURCE_DATE_EPOCH})
file(WRITE ${WORK}/kept.cpp "// commit  built 20200101120000\n")
stamp(${WORK}/plain ${WORK}/kept.cpp)
expect("${text}" "buildDate\\(\\) { return 20200101120000LL; }" "the same commit keeps its build time")
file(WRITE ${WORK}/moved.cpp "// commit abcdef0 built 20200101120000\n")
stamp(${WORK}/plain ${WORK}/moved.cpp)
expect("${text}" "// commit  built 2[0-9]+\n" "a new time for another commit")
if(text MATCHES "20200101120000")
    message(FATAL_ERROR "another commit kept the old build time:\n${text}")
endif()

if(EXISTS ${CHECKOUT}/.git)
    stamp(${CHECKOUT} ${WORK}/checkout.cpp)
    expect("${text}" "buildCommit\\(\\) { return \"[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]\"; }"
           "a checkout's commit")
endif()
file(REMOVE_RECURSE ${WORK})
