# cmake -P: the ways from the installed executable to its library and data
# folders, for the layouts distributions configure.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/install_paths.cmake)

function(expect bindir dest prefix wanted)
  zorvi_path_from_bindir(way "${bindir}" "${dest}" "${prefix}")
  if(NOT way STREQUAL wanted)
    message(SEND_ERROR "from ${bindir} to ${dest} under ${prefix}: ${way}, wanted ${wanted}")
  endif()
endfunction()

# BINDIR                DEST                            PREFIX       the way
expect(bin              share/zorvi                     /usr/local   ../share/zorvi)
expect(bin              lib/x86_64-linux-gnu/zorvi      /usr         ../lib/x86_64-linux-gnu/zorvi)
expect(games            share/games/zorvi               /usr         ../share/games/zorvi)
expect(libexec/zorvi    share/zorvi                     /opt/zorvi   ../../share/zorvi)
expect(bin              bin                             /usr         .)
expect(/usr/games       /usr/share/games/zorvi          /usr         ../share/games/zorvi)
expect(bin              /usr/share/games/zorvi          /usr         /usr/share/games/zorvi)
expect(/usr/games       share/zorvi                     /opt/z       /opt/z/share/zorvi)
