# Compiling sources in batches (one file including several) gives a cold build in a fraction of the time, at
# the price of recompiling a whole batch after an edit: on in CI (.ci/run), off for a developer's
# edit-and-rebuild. A batch takes sources of one folder of one target, so every file-local name must be
# unique within its folder.
option(ORVANE_UNITY_BUILD "Compile the libraries and tests in batches of sources" OFF)
set(ORVANE_UNITY_BATCH_SIZE 16 CACHE STRING "Sources in one batch of a unity build")

# Puts each source of a target in a batch of its own folder (relative to base_dir), of BATCH_SIZE sources
# (default ORVANE_UNITY_BATCH_SIZE). Sources listed after ALONE are compiled by themselves.
function(orvane_unity_by_folder target base_dir)
  if(NOT ORVANE_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "BATCH_SIZE" "SOURCES;ALONE")
  if(NOT arg_BATCH_SIZE)
    set(arg_BATCH_SIZE ${ORVANE_UNITY_BATCH_SIZE})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(source ${arg_SOURCES})
    if(source IN_LIST arg_ALONE)
      continue()
    endif()
    file(RELATIVE_PATH relative ${base_dir} ${source})
    get_filename_component(folder "${relative}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "g_${folder}" group)
    if(NOT DEFINED count_${group})
      set(count_${group} 0)
    endif()
    math(EXPR batch "${count_${group}} / ${arg_BATCH_SIZE}")
    math(EXPR count_${group} "${count_${group}} + 1")
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group}_${batch})
  endforeach()
endfunction()
