# The program is built as layers: each is a library (or program) of every
# source under its folders and links only the layers it names. No layer's
# folder lies inside another's, so a file's folder alone says its layer.
#
# Before a layer compiles, check_includes.cmake reads the includes of each of
# its files: one that names a file of a layer it does not link, or a header of
# a third-party library it does not link, fails the build. The compiler alone
# cannot refuse it, since the whole tree and /usr/include are on every path.

set(ORVALUX_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

# orvalux_third_party(NAME TARGET HEADERS REGEX...): a library and the
# includes (as written between <>) that belong to it.
function(orvalux_third_party name target)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS")
  set_property(GLOBAL APPEND PROPERTY ORVALUX_THIRD_PARTY ${name})
  set_property(GLOBAL PROPERTY ORVALUX_THIRD_PARTY_${name}_TARGET ${target})
  set_property(GLOBAL PROPERTY ORVALUX_THIRD_PARTY_${name}_HEADERS "${arg_HEADERS}")
endfunction()

# orvalux_layer(NAME FOLDERS DIR... [LINKS LAYER...] [THIRD_PARTY NAME...]
#               [EXECUTABLE TARGET [MAIN FILE]]): declares a layer;
# orvalux_make_layers() builds them all once every folder is known. With
# EXECUTABLE alone the layer is that program; with MAIN as well it is the
# library orvalux_NAME of every source but FILE, and the program is FILE
# linking it.
function(orvalux_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXECUTABLE;MAIN" "FOLDERS;LINKS;THIRD_PARTY")
  set_property(GLOBAL APPEND PROPERTY ORVALUX_LAYERS ${name})
  foreach(key FOLDERS LINKS THIRD_PARTY EXECUTABLE MAIN)
    set_property(GLOBAL PROPERTY ORVALUX_LAYER_${name}_${key} "${arg_${key}}")
  endforeach()
endfunction()

function(_orvalux_layer_get layer key out)
  get_property(value GLOBAL PROPERTY ORVALUX_LAYER_${layer}_${key})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(orvalux_layer_target layer out)
  _orvalux_layer_get(${layer} EXECUTABLE exe)
  _orvalux_layer_get(${layer} MAIN main)
  if(exe AND NOT main)
    set(${out} ${exe} PARENT_SCOPE)
  else()
    set(${out} orvalux_${layer} PARENT_SCOPE)
  endif()
endfunction()

# Writes the rules the check reads for files of `layer`.
function(_orvalux_write_rules layer rules_file files)
  get_property(layers GLOBAL PROPERTY ORVALUX_LAYERS)
  set(folder_owners "")
  foreach(other ${layers})
    _orvalux_layer_get(${other} FOLDERS folders)
    foreach(folder ${folders})
      list(APPEND folder_owners "${folder}=${other}")
    endforeach()
  endforeach()
  _orvalux_layer_get(${layer} LINKS links)
  _orvalux_layer_get(${layer} THIRD_PARTY linked_third_party)
  get_property(third_party GLOBAL PROPERTY ORVALUX_THIRD_PARTY)
  set(content "set(LAYER ${layer})\nset(ROOT \"${CMAKE_SOURCE_DIR}\")\n")
  string(APPEND content "set(FILES \"${files}\")\nset(FOLDER_OWNERS \"${folder_owners}\")\n")
  string(APPEND content "set(MAY_INCLUDE_LAYERS \"${layer};${links}\")\n")
  string(APPEND content "set(MAY_INCLUDE_THIRD_PARTY \"${linked_third_party}\")\n")
  string(APPEND content "set(THIRD_PARTY \"${third_party}\")\n")
  foreach(name ${third_party})
    get_property(headers GLOBAL PROPERTY ORVALUX_THIRD_PARTY_${name}_HEADERS)
    string(APPEND content "set(THIRD_PARTY_${name} [==[${headers}]==])\n")
  endforeach()
  file(CONFIGURE OUTPUT ${rules_file} CONTENT "${content}")
endfunction()

# Gives `target` the links and the include check of `layer` for `files`
# (its sources and headers); `target` depends on the check.
function(_orvalux_layer_settings target layer check_name files)
  _orvalux_layer_get(${layer} LINKS links)
  _orvalux_layer_get(${layer} THIRD_PARTY linked_third_party)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(below ${links})
    orvalux_layer_target(${below} below_target)
    target_link_libraries(${target} PUBLIC ${below_target})
  endforeach()
  foreach(name ${linked_third_party})
    get_property(third_party_target GLOBAL PROPERTY ORVALUX_THIRD_PARTY_${name}_TARGET)
    target_link_libraries(${target} PRIVATE ${third_party_target})
  endforeach()

  set(rules ${CMAKE_BINARY_DIR}/layers/${check_name}.rules.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${check_name}.checked)
  _orvalux_write_rules(${layer} ${rules} "${files}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DRULES=${rules} -P ${ORVALUX_LAYER_CHECK}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${rules} ${ORVALUX_LAYER_CHECK}
    COMMENT "Checking the includes of ${check_name}"
    VERBATIM)
  add_custom_target(${check_name}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${check_name}_includes)
endfunction()

function(orvalux_make_layers)
  get_property(layers GLOBAL PROPERTY ORVALUX_LAYERS)
  set(all_folders "")
  foreach(layer ${layers})
    _orvalux_layer_get(${layer} FOLDERS folders)
    list(APPEND all_folders ${folders})
  endforeach()
  foreach(folder ${all_folders})
    foreach(other ${all_folders})
      string(FIND "${other}" "${folder}/" at)
      if(at EQUAL 0)
        message(FATAL_ERROR "Layer folder ${other} lies inside layer folder ${folder}: give it a folder of its own")
      endif()
    endforeach()
  endforeach()

  foreach(layer ${layers})
    _orvalux_layer_get(${layer} FOLDERS folders)
    set(files "")
    foreach(folder ${folders})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.hpp)
      list(APPEND files ${found})
    endforeach()
    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")

    orvalux_layer_target(${layer} target)
    _orvalux_layer_get(${layer} EXECUTABLE exe)
    _orvalux_layer_get(${layer} MAIN main)
    if(main)
      list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${main})
      add_library(${target} STATIC ${sources})
      add_executable(${exe} ${CMAKE_SOURCE_DIR}/${main})
      target_link_libraries(${exe} PRIVATE ${target})
    elseif(exe)
      add_executable(${target} ${sources})
    else()
      add_library(${target} STATIC ${sources})
    endif()
    _orvalux_layer_settings(${target} ${layer} ${target} "${files}")
  endforeach()
endfunction()

# Probes: each file in cmake/layer_probes/LAYER/ is built, on request, as a
# file of LAYER with its links and its check. A probe with a line
# "// refused: WHAT" must fail with the check naming WHAT; any other must
# build. One ctest each.
function(orvalux_layer_probes probe_dir)
  file(GLOB probe_layers LIST_DIRECTORIES true ${probe_dir}/*)
  foreach(dir ${probe_layers})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(layer ${dir} NAME)
    file(GLOB probes CONFIGURE_DEPENDS ${dir}/*.cpp)
    foreach(probe ${probes})
      get_filename_component(name ${probe} NAME_WE)
      set(target orvalux_probe_${layer}_${name})
      add_library(${target} STATIC EXCLUDE_FROM_ALL ${probe})
      _orvalux_layer_settings(${target} ${layer} ${target} "${probe}")
      add_test(NAME layers.${layer}.${name}
        COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
      # Probes build in the shared build tree: one at a time.
      set_tests_properties(layers.${layer}.${name} PROPERTIES RESOURCE_LOCK orvalux_build_tree)
      file(STRINGS ${probe} refused REGEX "^// refused: ")
      if(refused)
        string(REGEX REPLACE "^// refused: " "" what "${refused}")
        string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" what_regex "${what}")
        set_tests_properties(layers.${layer}.${name} PROPERTIES
          PASS_REGULAR_EXPRESSION "may not include ${what_regex}")
      endif()
    endforeach()
  endforeach()
endfunction()
