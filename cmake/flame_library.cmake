# One library per folder, declared by the folder's own CMakeLists.txt beside its sources.
#
# Code includes headers by their folder ("text/utf8.hpp"), and each library's include root holds
# its own folder alone, so a target sees the headers of exactly the libraries it links: an include
# that crosses the layout the wrong way fails to compile.

# flame_library(FOLDER [INTERFACE] [SOURCES file...] [DEPENDS lib...] [PRIVATE_DEPENDS lib...])
# declares flame_FOLDER. DEPENDS are the libraries its headers need; PRIVATE_DEPENDS those only
# its sources need.
function(flame_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS")
  set(target flame_${folder})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  if(arg_INTERFACE)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${arg_DEPENDS})
  else()
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS}
                                                                 flame_warnings)
  endif()
endfunction()

# flame_test(NAME SOURCES file... DEPENDS lib...) declares a GoogleTest program of a folder's
# tests, each test case its own CTest entry, when tests are built.
function(flame_test name)
  if(NOT FLAME_TESTING)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS} flame_test_support flame_warnings
                                        GTest::gtest_main)
  gtest_discover_tests(${name})
endfunction()
