# Shared warning set for every target of the project.
add_library(crater_warnings INTERFACE)
target_compile_options(crater_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(CRATER_WERROR)
  target_compile_options(crater_warnings INTERFACE -Werror)
endif()

# crater_module(NAME DEPS a b c): one static library from the .cpp files of the
# calling folder. Public headers are included as "engine/<sub>/x.h" or "game/<sub>/x.h".
function(crater_module name)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # A folder of headers only (or one whose sources are still to come).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE crater_warnings ${M_PRIVATE_DEPS})
endfunction()

# crater_test(NAME DEPS a b c): one GoogleTest executable from the .cpp files of
# the calling folder, registered with CTest.
function(crater_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main crater_warnings)
  target_compile_definitions(${name} PRIVATE CRATER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             CRATER_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

# Adds every direct subfolder of the calling folder that has a CMakeLists.txt, in name order.
function(crater_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
