# Included by the first and the last install step (see install.cmake), in
# the install's own CMake. They keep, beside the build tree's
# install_manifest.txt, what the uninstall target needs:
#   install_folders.txt  every folder an install made, kept over later
#                        installs (a second install makes nothing new, but
#                        the first one's folders are still the install's)
#   install_files.txt    the files of the last install
# CPack installs into the build tree to pack its files; that install is
# none of the user's and is left out (it also overwrites CMake's own
# manifest, which is why the uninstall target does not read that).

function(_orvalux_install_root out)
  set(root "${CMAKE_INSTALL_PREFIX}")
  if(DEFINED ENV{DESTDIR})
    set(root "$ENV{DESTDIR}${root}")
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

function(_orvalux_packing build_dir out)
  _orvalux_install_root(root)
  string(FIND "${root}/" "${build_dir}/_CPack_Packages/" at)
  if(at EQUAL 0)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# orvalux_note_new_folders(BUILD_DIR FOLDER...): FOLDER relative to the
# prefix (or absolute); notes it and each parent that does not exist yet.
function(orvalux_note_new_folders build_dir)
  _orvalux_packing("${build_dir}" packing)
  if(packing)
    return()
  endif()
  set(record "${build_dir}/install_folders.txt")
  # A noted folder that is gone since (removed, or the tree moved) is no
  # longer the install's, even if it comes back.
  set(noted "")
  if(EXISTS "${record}")
    file(STRINGS "${record}" earlier)
    foreach(folder ${earlier})
      if(IS_DIRECTORY "${folder}")
        list(APPEND noted "${folder}")
      endif()
    endforeach()
  endif()
  _orvalux_install_root(root)
  foreach(folder ${ARGN})
    if(IS_ABSOLUTE "${folder}")
      set(path "$ENV{DESTDIR}${folder}")
    else()
      set(path "${root}/${folder}")
    endif()
    cmake_path(NORMAL_PATH path)
    string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
    while(NOT IS_DIRECTORY "${path}")
      list(APPEND noted "${path}")
      get_filename_component(path "${path}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES noted)
  list(JOIN noted "\n" text)
  file(WRITE "${record}" "${text}\n")
endfunction()

# orvalux_record_installed_files(BUILD_DIR): the files this install put in
# place so far, which the last step calls all of them.
function(orvalux_record_installed_files build_dir)
  _orvalux_packing("${build_dir}" packing)
  if(packing)
    return()
  endif()
  list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" text)
  file(WRITE "${build_dir}/install_files.txt" "${text}\n")
endfunction()
