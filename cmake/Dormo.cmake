# Conventions shared by every target of the program: C++20, warnings, one include root (src/),
# explicit source lists, unity builds, and two precompiled headers (see DORMO_PCH), one for the
# program's targets and one for the tests', each built once and reused by every target of its kind.
#
# Unity builds: the sources of each target are compiled in batches, several .cpp files pasted into
# one unit, which cuts a clean build several times over (each unit parses Qt's headers once, and
# there are few objects to link). The rule this brings for every source file:
#   - file-local names (static functions, constants, names in an anonymous namespace, file-local
#     `using` declarations and macros) must be unique within the library: name them after the file
#     or what they do (`browserColumnWidth`, not `columnWidth`), or put them in a named namespace;
#   - a macro defined in a .cpp file is #undef'd at its end;
#   - no `using namespace` at file level in a .cpp file.
# A file that cannot follow it (a third-party source, generated code) is left out of the batches
# with set_source_files_properties(file PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON).
#
# A source whose header declares a QObject (or a gadget) ends with #include "moc_<header>.cpp":
# the meta-object code is then compiled in the source's own batch, instead of in a further unit
# per target that parses Qt's headers once more only for it.
# DORMO_UNITY=OFF compiles every file on its own, to find which file breaks a batch.
option(DORMO_UNITY "Compile the sources of each target in unity batches" ON)
set(DORMO_UNITY_BATCH 16 CACHE STRING "Sources per unity batch")

# The test programs' own code (and their support libraries) is compiled with -O0: it is a thin
# layer over the program's libraries, which keep the build type's flags. Optimising it as they
# are cost about 40% of the tests' compile time for no run time to speak of, and -Og still cost
# about a fifth more than -O0 (GCC 12, a batch of 32 window tests: 59 s against 47 s of CPU).
# Measure it with the tests' precompiled header rebuilt at the same level: GCC refuses a header
# whose __OPTIMIZE__ differs from the unit's and parses everything as text instead.
option(DORMO_OPTIMISE_TESTS "Optimise the tests' own code as the build type says" OFF)

set(DORMO_PCH_HEADER ${CMAKE_CURRENT_LIST_DIR}/pch.h)
set(DORMO_PCH_TESTS_HEADER ${CMAKE_CURRENT_LIST_DIR}/pch-tests.h)
# One precompiled header of the standard library and the Qt classes most sources use, compiled
# once by its own target and reused by every other: each unity batch and test program then loads
# them instead of parsing them again. The tests have a second one, which adds GoogleTest; it is
# compiled with the tests' own flags, since GCC refuses a header whose __OPTIMIZE__ differs from
# the unit's (as -O0 and -O2 do) and silently parses it as text instead (-Winvalid-pch makes that
# an error). The
# header stays small: a precompiled header of the whole of Qt's modules cost more to load in
# every unit than parsing what a batch uses. DORMO_PCH=OFF compiles without it, which also shows
# a source that leans on it for an include of its own.
option(DORMO_PCH "Precompile the most used headers once and reuse them in every target" ON)

# moc runs through cmake/moc.sh.in, which gives it the program's include folders and not Qt's
# (see there). It is given no compiler macros either: they only steer Qt's own headers.
set(CMAKE_AUTOMOC_COMPILER_PREDEFINES OFF)
get_target_property(DORMO_QT_MOC Qt6::moc IMPORTED_LOCATION)
if(NOT DORMO_QT_MOC)
    get_target_property(DORMO_QT_MOC Qt6::moc IMPORTED_LOCATION_RELEASE)
endif()
set(DORMO_MOC ${PROJECT_BINARY_DIR}/dormo-moc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc.sh.in ${DORMO_MOC} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# True when the target is compiled as the tests' own code (see DORMO_OPTIMISE_TESTS).
function(dormo_is_test_code out)
    if(NOT DORMO_OPTIMISE_TESTS AND CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

function(dormo_apply_conventions target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF AUTOMOC ON AUTORCC ON AUTOMOC_EXECUTABLE ${DORMO_MOC})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                             -Wno-missing-field-initializers)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wshadow=local)
    endif()
    if(DORMO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # The module macros of the shared precompiled header are set on every target, so that the
    # header stays valid for targets that link fewer Qt modules.
    # QT_USE_QSTRINGBUILDER is left out on purpose: its expression templates made every string
    # concatenation a new type to instantiate, about a sixth of the compile time of a unit, for
    # savings no window or list of the program measures.
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS
                                                 QT_DISABLE_DEPRECATED_UP_TO=0x060000
                                                 QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_SQL_LIB)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    # GCC collects its garbage from a heap of 128 MB on; a unit of the program takes 500-900 MB,
    # so it collected several times per unit for memory it then used again. From 512 MB on a
    # batch of 16 sources took 23.0 s of CPU instead of 25.0 s (the generated code is the same)
    # and about 200 MB more; the largest compile, a test batch, stays at about 1.75 GB.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE --param=ggc-min-heapsize=524288)
    endif()
    dormo_is_test_code(test_code)
    if(test_code)
        target_compile_options(${target} PRIVATE -O0)
        # What GoogleTest's own target sets, given to all of the tests' code alike, so that the
        # tests' precompiled header suits the helper programs that do not link GoogleTest.
        target_compile_definitions(${target} PRIVATE GTEST_HAS_PTHREAD=1)
    endif()
    if(DORMO_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                                   UNITY_BUILD_BATCH_SIZE ${DORMO_UNITY_BATCH})
        # Inside a batch every source is an included file, and GCC would take a test fixture in
        # an anonymous namespace for one defined in a header.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
    if(NOT DORMO_PCH)
        return()
    endif()
    if(test_code)
        set(owner dormo_pch_tests)
        set(header ${DORMO_PCH_TESTS_HEADER})
    else()
        set(owner dormo_pch)
        set(header ${DORMO_PCH_HEADER})
    endif()
    if(target STREQUAL owner)
        target_precompile_headers(${target} PRIVATE ${header})
    else()
        target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
    # The header declares the shared container specializations (pch-templates.h): their code is
    # in dormo_pch_templates.
    if(NOT target MATCHES "^dormo_pch(_tests|_templates)?$")
        target_link_libraries(${target} PRIVATE dormo_pch_templates)
    endif()
    # The meta-object code is compiled in the sources' own batches (see above), so what AUTOMOC
    # still compiles on its own is next to empty and would only pay for loading the header.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The target that owns a precompiled header (dormo_pch, or dormo_pch_tests called from the tests'
# folder): compiled once with the Qt modules most targets use.
function(dormo_add_pch_target name)
    if(NOT DORMO_PCH)
        return()
    endif()
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
    dormo_apply_conventions(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF)
endfunction()

# The library of the container specializations that the precompiled header declares extern
# (pch-templates.h), compiled once at the build type's level and linked by every target that is
# compiled with either header.
function(dormo_add_pch_templates_target name)
    if(NOT DORMO_PCH)
        return()
    endif()
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/pch-templates.cpp)
    # Its code needs only Qt Core; the other modules' headers are there for the precompiled header.
    target_link_libraries(${name} PUBLIC Qt6::Core)
    foreach(module IN ITEMS Gui Widgets Sql)
        target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    dormo_apply_conventions(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF)
endfunction()

# The layers of the program's libraries, from the bottom up (cmake/layers.txt): a library links
# only libraries listed above it there. The includes are held to the same table by test_layers.
set(DORMO_LAYERS_TABLE ${CMAKE_CURRENT_LIST_DIR}/layers.txt)
file(STRINGS ${DORMO_LAYERS_TABLE} DORMO_LAYERS REGEX "^dormo_[A-Za-z0-9_]+$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DORMO_LAYERS_TABLE})

# Stops the configuration when the library is missing from the layer table or links a library
# of the program that does not lie below it.
function(dormo_check_layer name)
    list(FIND DORMO_LAYERS ${name} own)
    if(own EQUAL -1)
        message(FATAL_ERROR "${name}: add the library to cmake/layers.txt, above the libraries it links")
    endif()
    foreach(dependency IN LISTS ARGN)
        if(NOT dependency MATCHES "^dormo_")
            continue()
        endif()
        list(FIND DORMO_LAYERS ${dependency} place)
        if(place EQUAL -1 OR place GREATER_EQUAL own)
            message(FATAL_ERROR "${name} links ${dependency}, which does not lie below it in cmake/layers.txt: "
                                "move what they share into the lower library instead")
        endif()
    endforeach()
endfunction()

# dormo_add_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [RESOURCES ...])
function(dormo_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS;RESOURCES" ${ARGN})
    dormo_check_layer(${name} ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    add_library(${name} STATIC ${ARG_SOURCES} ${ARG_RESOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    dormo_apply_conventions(${name})
endfunction()

# dormo_add_test(name LABEL fast|windows [SOURCES ...] [DEPS ...]): one test program, each suite of
# its cases registered with CTest (run in one process of the program) under the label: `fast` for
# the programs without windows, which a developer runs in seconds with `ctest -L fast`, `windows`
# for those that drive windows. ALONE names suites whose cases each run in a process of their own:
# their cases leave program-wide state behind that the fixture does not reset yet, so in one
# process a case sees what the case before it left.
# A program may be made without sources and filled from the folders of the units it tests, with
# target_sources and target_link_libraries there: each test program costs a link, an AUTOMOC step
# and the tests' shared inline code once more, so the tests are gathered in a few programs.
set(DORMO_TEST_UNITY_BATCH 32 CACHE STRING "Sources per unity batch of a test program")
function(dormo_add_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS;ALONE" ${ARGN})
    if(NOT ARG_LABEL MATCHES "^(fast|windows)$")
        message(FATAL_ERROR "dormo_add_test(${name}): LABEL fast or windows")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} dormo_test_support GTest::gtest GTest::gmock)
    dormo_apply_conventions(${name})
    if(DORMO_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${DORMO_TEST_UNITY_BATCH})
        # The folders of the units add their sources after this call: batch them once all are in.
        # (A deferred call reads its arguments' variables when it runs, hence the EVAL.)
        cmake_language(EVAL CODE "cmake_language(DEFER CALL dormo_batch_test_sources [[${name}]])")
    endif()
    # The cases of a program with fresh databases copy the run's template database, which the
    # fixture DormoTemplate makes before them (tests/support).
    set(fixture_name)
    if("dormo_test_database" IN_LIST ARG_DEPS)
        set(fixture_name DormoTemplate)
    endif()
    # One CTest test per suite of the program, listed when CTest starts (cmake/DormoTestSuites.cmake).
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"cmake_policy(VERSION 3.20)
set(DORMO_SUITES_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(DORMO_SUITES_NAME ${name})
set(DORMO_SUITES_LABELS ${ARG_LABEL})
set(DORMO_SUITES_FIXTURE ${fixture_name})
set(DORMO_SUITES_ALONE ${ARG_ALONE})
set(DORMO_SUITES_TIMEOUT 120)
include([==[${PROJECT_SOURCE_DIR}/cmake/DormoTestSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# dormo_test_folder_batch(target source...): the test sources (of the calling folder) are compiled
# in a unity batch of their folder's own instead of the test program's shared batches. The shared
# batches take the program's sources in their order, 32 at a time, so a source added in the middle
# moves every later one into another batch and the compiler cache misses all of them; a folder's
# own batch changes only when that folder does. A source left out of the batches altogether costs
# about 2.5 s more in a clean build (the headers and GoogleTest's code compiled once more), so a
# folder whose tests change often gets a batch of its own instead. Each batch pays that cost once,
# so folders of a few sources share a batch of a group (DORMO_TEST_FOLDER_GROUPS, a list of
# "folder:group" set where the test program is made): a change in one of them compiles the group's
# batch again, still not the shared batches.
function(dormo_test_folder_batch target)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES DORMO_FOLDER_BATCH ON)
endfunction()

# Gives every source of a test program its unity batch (called when the program's folder is done,
# see dormo_add_test): the shared batches hold DORMO_TEST_UNITY_BATCH sources each in the program's
# order, as CMake's own batches would; the sources of dormo_test_folder_batch one batch per folder
# (and one more per further DORMO_TEST_UNITY_BATCH of them). A source with
# SKIP_UNITY_BUILD_INCLUSION is still compiled alone.
function(dormo_batch_test_sources target)
    get_target_property(sources ${target} SOURCES)
    set(shared 0)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.(cpp|cxx|cc)$")
            continue()
        endif()
        get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
        if(alone)
            continue()
        endif()
        get_source_file_property(own ${source} DORMO_FOLDER_BATCH)
        if(own)
            get_filename_component(folder ${source} DIRECTORY)
            get_filename_component(folder ${folder} NAME)
            # A folder named in DORMO_TEST_FOLDER_GROUPS ("folder:group") shares its group's batch.
            foreach(entry IN LISTS DORMO_TEST_FOLDER_GROUPS)
                if(entry MATCHES "^${folder}:(.+)$")
                    set(folder ${CMAKE_MATCH_1})
                    break()
                endif()
            endforeach()
            if(NOT DEFINED own_count_${folder})
                set(own_count_${folder} 0)
            endif()
            math(EXPR part "${own_count_${folder}} / ${DORMO_TEST_UNITY_BATCH}")
            math(EXPR own_count_${folder} "${own_count_${folder}} + 1")
            set(group ${folder}_${part})
        else()
            math(EXPR part "${shared} / ${DORMO_TEST_UNITY_BATCH}")
            math(EXPR shared "${shared} + 1")
            set(group ${part})
        endif()
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${group})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
