# Each subsystem is one static library made of every source below src/<name>/, so that
# adding a file pair never needs an edit here.
function(qm_subsystem name)
  cmake_parse_arguments(QM "" "EXCLUDE" "DEPS;PUBLIC_LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(QM_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${QM_EXCLUDE}")
  endif()
  if(NOT srcs)
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(qm_${name} STATIC ${srcs})
  target_include_directories(qm_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(qm_${name} PUBLIC ${QM_DEPS} ${QM_PUBLIC_LIBS})
endfunction()

# One GoogleTest program per test folder, made of every source below it (subfolders
# mirror the library's own).
function(qm_test_program dir)
  cmake_parse_arguments(QM "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${dir} ${srcs})
  target_include_directories(test_${dir} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  target_link_libraries(test_${dir} PRIVATE ${QM_LIBS} qm_testsupport GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${dir} PRIVATE
      QM_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
      QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      QM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(test_${dir} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       DISCOVERY_TIMEOUT 60)
endfunction()
