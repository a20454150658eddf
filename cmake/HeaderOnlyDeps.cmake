# The cross build takes the header-only libraries from Debian's headers, through an
# include folder of its own: /usr/include as a whole would hide the target's C library.
set(ORVANE_DEPS_INCLUDE ${CMAKE_BINARY_DIR}/deps-include)
file(MAKE_DIRECTORY ${ORVANE_DEPS_INCLUDE})
foreach(entry boost eigen3/Eigen eigen3/unsupported nlohmann stb)
  get_filename_component(name ${entry} NAME)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "missing /usr/include/${entry}: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${ORVANE_DEPS_INCLUDE}/${name} SYMBOLIC)
endforeach()

foreach(target Boost::boost Eigen3::Eigen nlohmann_json::nlohmann_json Stb::stb)
  add_library(${target} INTERFACE IMPORTED)
  # SYSTEM: their warnings are not ours.
  set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${ORVANE_DEPS_INCLUDE}
                                             INTERFACE_INCLUDE_DIRECTORIES ${ORVANE_DEPS_INCLUDE})
endforeach()
