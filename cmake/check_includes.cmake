# cmake -DRULES=FILE -P check_includes.cmake
# Checks every #include of the files of one layer (layers.cmake writes
# RULES). Every line is read, whatever #if surrounds it: a file may only
# name files of its own layer and of the layers it links, and headers of the
# third-party libraries it links.
cmake_minimum_required(VERSION 3.20)

include(${RULES})

# The layer of a repository path: the one whose folder holds it (layer
# folders never nest).
function(owner_of path out)
  set(${out} "" PARENT_SCOPE)
  foreach(pair ${FOLDER_OWNERS})
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 folder)
    list(GET pair 1 layer)
    string(FIND "${path}" "${folder}/" at)
    if(at EQUAL 0)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

set(refusals "")
foreach(file ${FILES})
  file(RELATIVE_PATH file_rel ${ROOT} ${file})
  get_filename_component(file_dir ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      list(APPEND refusals "${file_rel}: cannot check \"${line}\": name the file directly")
      continue()
    endif()
    set(quoted ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})

    # Our own file: beside the including one (quotes only) or from the top.
    set(own "")
    if(quoted STREQUAL "\"" AND EXISTS ${file_dir}/${name})
      get_filename_component(own ${file_dir}/${name} ABSOLUTE)
    elseif(EXISTS ${ROOT}/${name})
      get_filename_component(own ${ROOT}/${name} ABSOLUTE)
    endif()
    if(own)
      file(RELATIVE_PATH own_rel ${ROOT} ${own})
    endif()
    if(own AND NOT own_rel MATCHES "^\\.\\./")
      owner_of(${own_rel} owner)
      if(NOT owner)
        list(APPEND refusals "${file_rel}: the ${LAYER} layer may not include ${own_rel} (a file of no layer)")
      elseif(NOT owner IN_LIST MAY_INCLUDE_LAYERS)
        list(APPEND refusals "${file_rel}: the ${LAYER} layer may not include ${own_rel} (a file of the ${owner} layer, which it does not link)")
      endif()
      continue()
    endif()

    foreach(library ${THIRD_PARTY})
      foreach(pattern ${THIRD_PARTY_${library}})
        if(name MATCHES "${pattern}" AND NOT library IN_LIST MAY_INCLUDE_THIRD_PARTY)
          list(APPEND refusals "${file_rel}: the ${LAYER} layer may not include <${name}> (a header of ${library}, which it does not link)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(refusals)
  list(JOIN refusals "\n  " text)
  message(FATAL_ERROR "Includes that cross the layers:\n  ${text}\n"
    "A layer reaches only the layers below it that it links (\"Where things live\" in README.md).")
endif()
