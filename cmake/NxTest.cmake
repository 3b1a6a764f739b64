include(GoogleTest)

# Every test gets its own runtime home so nothing touches the real XDG folders.
set(NX_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)

# nx_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(nx_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  # escaped so the whole list stays one ENVIRONMENT value
  set(env "NXKIT_HOME=${NX_TEST_HOME}/${name}" "ALSOFT_DRIVERS=null" "SDL_VIDEODRIVER=offscreen")
  string(REPLACE ";" "\\;" env "${env}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${env}")
endfunction()
