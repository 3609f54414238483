cmake_minimum_required(VERSION 3.20)
# Fails when a source of one of FOLDERS (under ROOT) includes a header of the standard streams,
# unless it is one of ALLOWED (paths under ROOT).
foreach(folder ${FOLDERS})
  file(GLOB sources ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    file(RELATIVE_PATH path ${ROOT} ${source})
    if(source MATCHES "_test\\.cpp$" OR path IN_LIST ALLOWED)
      continue()
    endif()
    file(STRINGS ${source} includes
         REGEX "^#include <(iostream|ostream|istream|sstream|iomanip|fstream)>")
    if(includes)
      message(FATAL_ERROR "${source} includes a stream header: ${includes}")
    endif()
  endforeach()
endforeach()
