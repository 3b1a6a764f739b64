include(GoogleTest)

# Every test gets its own runtime home so nothing touches the real XDG folders.
set(NX_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)

# nx_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(nx_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # nxtestmain also sets the sound and video drivers and one home per test process
  target_link_libraries(${name} PRIVATE ${T_LIBS} nxtestmain GTest::gtest GTest::gmock Threads::Threads)
  # test code is left unoptimised: it compiles in about half the time, and the code under test keeps its flags
  target_compile_options(${name} PRIVATE -O0 -Winvalid-pch)
  # in a unity batch a test file is an included file, so GCC takes its fixtures in the anonymous namespace for
  # a header's and warns about the test classes derived from them
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  target_precompile_headers(${name} REUSE_FROM nxtestmain)
  # labelled with the binary, so `ctest -L core_tests` runs one folder's tests
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "NXKIT_HOME=${NX_TEST_HOME}/${name}" LABELS ${name})
endfunction()

# Tests that need a folder's mode to stop writes skip as root; this runs the binary's tests of the
# filter once more without root's override (scripts/without-override.sh), skipped when not root.
function(nx_add_test_without_override name filter)
  set(test ${name}.without_override)
  add_test(NAME ${test} COMMAND ${CMAKE_SOURCE_DIR}/scripts/without-override.sh $<TARGET_FILE:${name}>
           --gtest_filter=${filter})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "NXKIT_HOME=${NX_TEST_HOME}/${name}" LABELS ${name}
                       SKIP_RETURN_CODE 77)
endfunction()
