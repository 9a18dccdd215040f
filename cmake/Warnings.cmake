# Warnings for our own targets only; third-party headers are included as system headers.
function(varnhold_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion
                                           -Wnon-virtual-dtor -Woverloaded-virtual)
  # GCC 12 reports -Wrestrict and -Wstringop-overflow falsely inside the standard library when
  # optimising (string literal + temporary, std::vector range inserts); both stay on for other
  # compilers and versions.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
  endif()
  if(VARNHOLD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One call per library of ours: sources, public include root at the repository, warnings.
function(varnhold_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  varnhold_warnings(${name})
endfunction()

# One test program per area, registered with CTest; tests run from the repository root so that
# content/ and tests/fixtures/ resolve.
function(varnhold_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} varnhold_test_support GTest::gtest GTest::gtest_main)
  varnhold_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "VARNHOLD_CONTENT=${CMAKE_SOURCE_DIR}/content")
endfunction()
