# Conventions shared by every target of the program: C++20, warnings, one include root (src/),
# explicit source lists and one precompiled header built once and reused by every target.

set(DORMO_PCH_HEADER ${CMAKE_CURRENT_LIST_DIR}/pch.h)

function(dormo_apply_conventions target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF AUTOMOC ON AUTORCC ON)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                                             -Wno-missing-field-initializers)
    if(DORMO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # The module macros of the shared precompiled header are set on every target, so that the
    # header stays valid for targets that link fewer Qt modules.
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
                                                 QT_DISABLE_DEPRECATED_UP_TO=0x060000
                                                 QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_SQL_LIB)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    if(TARGET dormo_pch AND NOT target STREQUAL "dormo_pch")
        target_precompile_headers(${target} REUSE_FROM dormo_pch)
    else()
        target_precompile_headers(${target} PRIVATE ${DORMO_PCH_HEADER})
    endif()
endfunction()

# The target that owns the precompiled header: compiled once with the Qt modules most targets use.
function(dormo_add_pch_target)
    add_library(dormo_pch STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch.cpp)
    target_link_libraries(dormo_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
    dormo_apply_conventions(dormo_pch)
endfunction()

# dormo_add_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [RESOURCES ...])
function(dormo_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS;RESOURCES" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES} ${ARG_RESOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    dormo_apply_conventions(${name})
endfunction()

# dormo_add_test(name SOURCES ... [DEPS ...]): one test program, each case registered with CTest.
function(dormo_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} dormo_test_support GTest::gtest GTest::gmock)
    dormo_apply_conventions(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
