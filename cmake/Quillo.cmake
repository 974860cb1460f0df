# Shared build helpers of the Quillo tree.

# Warnings are errors in our own code; system headers are left alone.
function(quillo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Cold builds (CI has two processors and no compiler cache) spend much of
# their time parsing the same standard, toolkit and test headers in every
# file: each target compiles its sources in a few large units instead.
# (Precompiled headers on top of that saved nothing measurable with GCC.)
option(QUILLO_UNITY "Compile each target in a few large units" ON)
set(QUILLO_UNITY_BATCH 16 CACHE STRING "Source files a compilation unit")

function(quillo_fast_build target)
    if(QUILLO_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${QUILLO_UNITY_BATCH})
        # A unit includes its files, so GCC takes a type of one file's
        # anonymous namespace used by another (a test fixture) for a header's.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()

# A component library: every .cpp below DIR (recursively) goes into one
# static library; every folder below DIR is an include folder, so that
# engine headers are included by their bare names. Further arguments are
# the libraries it links with.
function(quillo_component target dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${dir}/*.h")
    set(include_dirs "${dir}")
    foreach(h ${headers})
        get_filename_component(d "${h}" DIRECTORY)
        list(APPEND include_dirs "${d}")
    endforeach()
    list(REMOVE_DUPLICATES include_dirs)
    if(NOT sources)
        # Headers only, so far.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${include_dirs})
        target_link_libraries(${target} INTERFACE ${ARGN})
        return()
    endif()
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${include_dirs})
    target_link_libraries(${target} PUBLIC ${ARGN})
    quillo_warnings(${target})
    quillo_fast_build(${target})
endfunction()

# Draws pictures at configure time: runs "python3 SCRIPT OUTPUT_DIR" (the
# script writes the pictures and their .qrc there), but only when SCRIPT or
# one of the INPUTS it reads changed since its last run, or OUTPUT_DIR is
# gone. A configure that rewrote unchanged pictures would recompile their
# resources and relink every program: a rerun of scripts/run would wait on
# that each time. The stamp beside OUTPUT_DIR holds the inputs' hashes.
function(quillo_draw_pictures output_dir script)
    set(inputs "${script}" ${ARGN})
    set(digest "")
    foreach(input ${inputs})
        file(SHA256 "${input}" hash)
        string(APPEND digest "${hash} ${input}\n")
    endforeach()
    set(stamp "${output_dir}.inputs")
    set(previous "")
    if(EXISTS "${stamp}" AND IS_DIRECTORY "${output_dir}")
        file(READ "${stamp}" previous)
    endif()
    if(NOT previous STREQUAL digest)
        file(REMOVE "${stamp}")
        execute_process(COMMAND python3 "${script}" "${output_dir}" RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "${script} failed")
        endif()
        file(WRITE "${stamp}" "${digest}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
endfunction()

# Stages a run-time data file at its device path below the build's device
# root, so a desktop run finds it where the device would. With OWNER_ONLY
# it is readable and writable by its owner alone (a file that holds a
# secret).
function(quillo_stage source device_path)
    cmake_parse_arguments(PARSE_ARGV 2 stage "OWNER_ONLY" "" "")
    set(out "${QUILLO_STAGE_ROOT}/${device_path}")
    get_filename_component(out_dir "${out}" DIRECTORY)
    file(MAKE_DIRECTORY "${out_dir}")
    if(stage_OWNER_ONLY)
        configure_file("${source}" "${out}" COPYONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
        # An unchanged file is not copied again: its mode is set all the same.
        file(CHMOD "${out}" PERMISSIONS OWNER_READ OWNER_WRITE)
    else()
        configure_file("${source}" "${out}" COPYONLY)
    endif()
endfunction()

# Stages a whole folder (recursively) at a device path; the files named
# after OWNER_ONLY (relative to the folder) are staged owner-only.
function(quillo_stage_dir source_dir device_path)
    cmake_parse_arguments(PARSE_ARGV 2 stage "" "" "OWNER_ONLY")
    file(GLOB_RECURSE files RELATIVE "${source_dir}" CONFIGURE_DEPENDS "${source_dir}/*")
    foreach(f ${files})
        if(f IN_LIST stage_OWNER_ONLY)
            quillo_stage("${source_dir}/${f}" "${device_path}/${f}" OWNER_ONLY)
        else()
            quillo_stage("${source_dir}/${f}" "${device_path}/${f}")
        endif()
    endforeach()
endfunction()

# The sanitizers' checks of a pointer's null and alignment at every member
# access and dereference make up a third of what an unoptimised test unit
# costs to compile (GoogleTest's assertions are mostly such accesses). A test
# program's or fuzz driver's own code leaves those two out; the code it
# drives keeps every check in its own units, and the address checker still
# stops a null dereference in either.
function(quillo_harness_checks target)
    if(QUILLO_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=alignment,null)
    endif()
endfunction()

# A test executable of one component: every .cpp below DIR, linked with
# GoogleTest. A test program runs as a few processes (GoogleTest shards,
# about one a dozen source files), not one process a case: starting the
# toolkit under the sanitizers costs more than most cases. A failing shard's
# output names its failing cases; GTEST_FILTER picks cases by name.
function(quillo_test target dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/QuilloTestDefaults.cpp")
    target_link_libraries(${target} PRIVATE ${ARGN} platform GTest::gtest GTest::gtest_main)
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
    target_compile_definitions(${target} PRIVATE
        QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        QUILLO_BINARY_DIR="${CMAKE_BINARY_DIR}"
        QUILLO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
    quillo_warnings(${target})
    # Test code runs briefly and compiles slowly with the sanitizers when
    # optimised (each assertion is a large expansion): it is built
    # unoptimised, the code under test as the build type says. In the
    # release build (scripts/test's pass of the unit programs over the very
    # objects users run) it is optimised a little, which compiles in a
    # fraction of -O3's time.
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O0> $<$<CONFIG:Release>:-O1>)
    quillo_harness_checks(${target})
    quillo_fast_build(${target})
    quillo_test_shards(${target})
    # "unit-tests" builds every test program and nothing else.
    if(NOT TARGET unit-tests)
        add_custom_target(unit-tests)
    endif()
    add_dependencies(unit-tests ${target})
endfunction()

# Registers TARGET's shards with CTest; set the number by setting the
# target's QUILLO_SHARDS property before, or by source count.
function(quillo_test_shards target)
    get_target_property(shards ${target} QUILLO_SHARDS)
    if(NOT shards)
        get_target_property(sources ${target} SOURCES)
        list(LENGTH sources count)
        math(EXPR shards "(${count} + 11) / 12")
    endif()
    if(shards LESS 1)
        set(shards 1)
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        add_test(NAME ${target}.${number}of${shards} COMMAND ${target})
        set_tests_properties(${target}.${number}of${shards} PROPERTIES ENVIRONMENT
            "QUILLO_ROOT=${QUILLO_STAGE_ROOT};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
endfunction()

# Registers each TARGET once more as one test, "TARGET.order2", that runs
# every case in the second order of the run (QUILLO_SECOND_SEED, which
# scripts/test sets beside GTEST_RANDOM_SEED): a case that leans on what
# another left behind gets two chances a run to show it. For the programs
# that run in seconds; started early, since each runs all its shards' cases.
function(quillo_test_second_order)
    foreach(target ${ARGN})
        add_test(NAME ${target}.order2 COMMAND sh -c
            "GTEST_RANDOM_SEED=\"\${QUILLO_SECOND_SEED:-0}\" exec \"\$0\"" $<TARGET_FILE:${target}>)
        set_tests_properties(${target}.order2 PROPERTIES COST 900 ENVIRONMENT
            "QUILLO_ROOT=${QUILLO_STAGE_ROOT}")
    endforeach()
endfunction()

# Makes the target "benches" depend on every target named NAME-bench of
# DIRECTORY (default: the source tree) and the folders under it.
function(quillo_collect_benches)
    if(ARGC EQUAL 0)
        add_custom_target(benches)
        set(directory "${CMAKE_SOURCE_DIR}")
    else()
        set(directory "${ARGV0}")
    endif()
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    # LLD links them (they are no program a user runs) in a quarter of the
    # time the default linker takes: CI builds all of them.
    find_program(QUILLO_LLD ld.lld)
    foreach(target ${targets})
        if(target MATCHES "-bench$")
            add_dependencies(benches ${target})
            if(QUILLO_LLD)
                target_link_options(${target} PRIVATE -fuse-ld=lld)
            endif()
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory ${subdirectories})
        quillo_collect_benches("${subdirectory}")
    endforeach()
endfunction()

# What each test of this directory cost in CI, as its COST: CTest starts the
# costliest first, so that no long test starts last and leaves the other
# processor idle to its end. A fresh clone has no times of an earlier run
# (CTest keeps them in Testing/Temporary/CTestCostData.txt), so they come
# from cmake/test-costs.txt, the seconds of a CI run ("scripts/ci-time
# --costs FILE" writes them); a test it does not name keeps the COST its
# registration gave (the long kinds are given one above any second count,
# so an unmeasured one starts early).
function(quillo_test_costs)
    file(STRINGS "${CMAKE_SOURCE_DIR}/cmake/test-costs.txt" lines REGEX "^[^#]")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/test-costs.txt")
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(line ${lines})
        if(line MATCHES "^([^ ]+) +([0-9.]+)$")
            set(name "${CMAKE_MATCH_1}")
            if(name IN_LIST tests)
                set_tests_properties("${name}" PROPERTIES COST "${CMAKE_MATCH_2}")
            endif()
        endif()
    endforeach()
endfunction()

# How much of a processor each test of this directory takes, as CTest's
# PROCESSORS: scripts/test runs "ctest -j" with three slots a processor. A
# scripted run of the device program mostly waits (on the simulated board's
# clock, the panel, its peers: measured, 44% of a processor on the whole, a
# tenth for the longest), so it takes one slot; every other test computes
# and takes a whole processor's three, as do the scripted runs named after
# COMPUTING (those that lay out pages all along); the other tests named
# after WAITING take one slot too (measured alone, each spends most of its
# time waiting on timers, peers or the disk's flushes, and under CI's load
# the flushes wait longer still). Two processors then run
# two computing tests, or one with up to three scripted runs beside it, or
# six scripted runs, and none stands idle while a run waits.
set(QUILLO_TEST_SLOTS 3)
function(quillo_test_slots)
    cmake_parse_arguments(PARSE_ARGV 0 slots "" "" "COMPUTING;WAITING")
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test ${tests})
        if(test IN_LIST slots_WAITING)
            set_tests_properties("${test}" PROPERTIES PROCESSORS 1)
        elseif(test MATCHES "^quillo(_release)?\\." AND NOT test IN_LIST slots_COMPUTING)
            set_tests_properties("${test}" PROPERTIES PROCESSORS 1)
        else()
            set_tests_properties("${test}" PROPERTIES PROCESSORS ${QUILLO_TEST_SLOTS})
        endif()
    endforeach()
endfunction()

# Links every program of DIRECTORY (default: the source tree) and the
# folders under it with LLD. In the sanitizer
# build each test program, tool and fuzz target links the whole sanitized
# engine, and LLD does it in a quarter of the time the default linker takes
# (a minute of CI's processor time over the build). The device program
# keeps the default linker: repository.weak_globals reads its symbol table,
# where LLD's copy of the C library's environ would read as a weak
# definition of ours. The release build keeps the default linker too:
# kxtool packs its relocations, which this LLD cannot.
function(quillo_link_with_lld)
    find_program(QUILLO_LLD ld.lld)
    if(NOT QUILLO_LLD)
        return()
    endif()
    if(ARGC EQUAL 0)
        set(directory "${CMAKE_SOURCE_DIR}")
    else()
        set(directory "${ARGV0}")
    endif()
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE" AND NOT target STREQUAL "quillo")
            target_link_options(${target} PRIVATE -fuse-ld=lld)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory ${subdirectories})
        quillo_link_with_lld("${subdirectory}")
    endforeach()
endfunction()
