# The code wayland-scanner makes from a Wayland protocol's XML description, for the program's idle
# sources and for the helpers of the tests and benchmarks. include() it from each folder that
# uses it.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET GLOBAL wayland-client)
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

# wayland_protocol_sources(<target> <client|server> <protocol XML>...): adds to <target>'s sources
# what wayland-scanner makes of each <name>.xml, generated into the calling folder's binary folder,
# which becomes an include folder of <target> (PUBLIC, for an object library's users):
#   client: <name>-client.h and the interface code <name>-protocol.c; <target> links
#           libwayland-client.
#   server: <name>-server.h alone (the interface code is the same as the client's; link
#           libwayland-server yourself).
function(wayland_protocol_sources target side)
  if(side STREQUAL "client")
    set(kinds client-header private-code)
    set(endings -client.h -protocol.c)
    target_link_libraries(${target} PUBLIC PkgConfig::WAYLAND_CLIENT)
  elseif(side STREQUAL "server")
    set(kinds server-header)
    set(endings -server.h)
  else()
    message(FATAL_ERROR "wayland_protocol_sources: the side is client or server, not ${side}")
  endif()
  foreach(xml IN LISTS ARGN)
    cmake_path(GET xml STEM LAST_ONLY name)
    foreach(kind ending IN ZIP_LISTS kinds endings)
      set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}${ending})
      add_custom_command(OUTPUT ${output}
          COMMAND ${WAYLAND_SCANNER} ${kind} ${xml} ${output}
          DEPENDS ${xml})
      target_sources(${target} PRIVATE ${output})
    endforeach()
  endforeach()
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
