# Run by CTest before the tests (see dormo_add_test): lists the cases of one test program and
# registers one CTest test per suite, which runs that suite's cases in one process of the program.
#
# A case's own work is small next to starting a test program (loading it and Qt, the application
# object, the first connection of a process): run one case per process, that start cost most of
# the suite's time. Each case still gets its fresh program and database from its fixture.
#
# Expects: DORMO_SUITES_PROGRAM (the program), DORMO_SUITES_NAME (its target's name),
# DORMO_SUITES_LABELS, DORMO_SUITES_FIXTURE (a fixture the tests require, or empty) and
# DORMO_SUITES_TIMEOUT (seconds per case), DORMO_SUITES_ALONE (suites whose cases still run one
# per process, see dormo_add_test). A suite's name is its CTest name; one case runs alone
# with the program itself: `test_dormo_core --gtest_filter=Suite.Case`. A suite passes when none
# of its cases failed: the cases a suite skips (those of the other engine) are named in its
# output, not counted by CTest.

if(NOT EXISTS "${DORMO_SUITES_PROGRAM}")
    add_test("${DORMO_SUITES_NAME}_NOT_BUILT" "${DORMO_SUITES_PROGRAM}")
    return()
endif()

execute_process(COMMAND "${DORMO_SUITES_PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE dormo_listing
                ERROR_VARIABLE dormo_listing_errors
                RESULT_VARIABLE dormo_listing_result
                TIMEOUT 120)
if(NOT dormo_listing_result EQUAL 0)
    # A program that cannot list its cases shows why as a failing test of its own.
    message(WARNING "${DORMO_SUITES_PROGRAM} --gtest_list_tests failed (${dormo_listing_result}): "
                    "${dormo_listing_errors}")
    add_test("${DORMO_SUITES_NAME}_LISTING_FAILED" "${DORMO_SUITES_PROGRAM}" --gtest_list_tests)
    return()
endif()

# The listing: a suite's line "Suite." (a typed suite adds "  # TypeParam = …"), then one line per
# case, indented by two spaces ("  Case", a parameterised one adds "  # GetParam() = …").
# Brackets and semicolons (in parameters' values) would split or join the lines of a CMake list.
string(REPLACE ";" "," dormo_listing "${dormo_listing}")
string(REPLACE "[" "(" dormo_listing "${dormo_listing}")
string(REPLACE "]" ")" dormo_listing "${dormo_listing}")
string(REPLACE "\n" ";" dormo_lines "${dormo_listing}")
set(dormo_suites)
set(dormo_suite)
foreach(dormo_line IN LISTS dormo_lines)
    if(dormo_line MATCHES "^([^ #][^ ]*)\\.( |$)")
        set(dormo_suite "${CMAKE_MATCH_1}")
        list(APPEND dormo_suites "${dormo_suite}")
        set(dormo_cases_${dormo_suite} 0)
        set(dormo_enabled_${dormo_suite} 0)
    elseif(dormo_suite AND dormo_line MATCHES "^  ([^ ]+)")
        set(dormo_case "${CMAKE_MATCH_1}")
        math(EXPR dormo_cases_${dormo_suite} "${dormo_cases_${dormo_suite}} + 1")
        if(NOT dormo_case MATCHES "^DISABLED_" AND NOT dormo_suite MATCHES "^DISABLED_")
            math(EXPR dormo_enabled_${dormo_suite} "${dormo_enabled_${dormo_suite}} + 1")
            # The suites named in DORMO_SUITES_ALONE: each case in a process of its own.
            if(dormo_suite IN_LIST DORMO_SUITES_ALONE)
                set(dormo_test "${dormo_suite}.${dormo_case}")
                add_test("${dormo_test}" "${DORMO_SUITES_PROGRAM}" "--gtest_filter=${dormo_test}")
                set(dormo_properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${DORMO_SUITES_TIMEOUT}
                                     LABELS "${DORMO_SUITES_LABELS}")
                if(DORMO_SUITES_FIXTURE)
                    list(APPEND dormo_properties FIXTURES_REQUIRED "${DORMO_SUITES_FIXTURE}")
                endif()
                set_tests_properties("${dormo_test}" PROPERTIES ${dormo_properties})
            endif()
        endif()
    endif()
endforeach()
if(DORMO_SUITES_ALONE)
    list(REMOVE_ITEM dormo_suites ${DORMO_SUITES_ALONE})
endif()

foreach(dormo_suite IN LISTS dormo_suites)
    set(dormo_cases ${dormo_cases_${dormo_suite}})
    if(dormo_cases EQUAL 0)
        continue()
    endif()
    add_test("${dormo_suite}" "${DORMO_SUITES_PROGRAM}" "--gtest_filter=${dormo_suite}.*")
    math(EXPR dormo_timeout "${DORMO_SUITES_TIMEOUT} * ${dormo_cases}")
    # The larger suites start first, so the last ones to finish are short.
    set(dormo_properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${dormo_timeout}
                         LABELS "${DORMO_SUITES_LABELS}" COST ${dormo_cases})
    if(DORMO_SUITES_FIXTURE)
        list(APPEND dormo_properties FIXTURES_REQUIRED "${DORMO_SUITES_FIXTURE}")
    endif()
    if(dormo_enabled_${dormo_suite} EQUAL 0)
        list(APPEND dormo_properties DISABLED TRUE)
    endif()
    set_tests_properties("${dormo_suite}" PROPERTIES ${dormo_properties})
endforeach()
