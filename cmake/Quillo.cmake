# Shared build helpers of the Quillo tree.

# Warnings are errors in our own code; system headers are left alone.
function(quillo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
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
endfunction()

# Stages a run-time data file at its device path below the build's device
# root, so a desktop run finds it where the device would.
function(quillo_stage source device_path)
    set(out "${QUILLO_STAGE_ROOT}/${device_path}")
    get_filename_component(out_dir "${out}" DIRECTORY)
    file(MAKE_DIRECTORY "${out_dir}")
    configure_file("${source}" "${out}" COPYONLY)
endfunction()

# Stages a whole folder (recursively) at a device path.
function(quillo_stage_dir source_dir device_path)
    file(GLOB_RECURSE files RELATIVE "${source_dir}" CONFIGURE_DEPENDS "${source_dir}/*")
    foreach(f ${files})
        quillo_stage("${source_dir}/${f}" "${device_path}/${f}")
    endforeach()
endfunction()

# A test executable of one component: every .cpp below DIR, linked with
# GoogleTest; each test case becomes a CTest test.
function(quillo_test target dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources} "${CMAKE_SOURCE_DIR}/tests/support/QuilloTestDefaults.cpp")
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/support")
    target_compile_definitions(${target} PRIVATE
        QUILLO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        QUILLO_BINARY_DIR="${CMAKE_BINARY_DIR}"
        QUILLO_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
    quillo_warnings(${target})
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QUILLO_ROOT=${QUILLO_STAGE_ROOT}")
endfunction()
