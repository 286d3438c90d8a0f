# How the installed executable finds what was installed beside it.
#
# zorvi_path_from_bindir(OUT BINDIR DEST PREFIX): the way from the folder of
# the installed executable (BINDIR, as GNUInstallDirs gives it) to an
# installed folder DEST. Where both are relative to the prefix, or both are
# absolute, the way is a relative path, so that the prefix can still change at
# install time (cmake --install --prefix, DESTDIR, an unpacked package); where
# one is absolute and the other is not, it is DEST's absolute path under the
# configured PREFIX.
function(zorvi_path_from_bindir out bindir dest prefix)
  if(IS_ABSOLUTE "${bindir}" AND IS_ABSOLUTE "${dest}")
    file(RELATIVE_PATH way "${bindir}" "${dest}")
  elseif(NOT IS_ABSOLUTE "${bindir}" AND NOT IS_ABSOLUTE "${dest}")
    file(RELATIVE_PATH way "/prefix/${bindir}" "/prefix/${dest}")
  elseif(IS_ABSOLUTE "${dest}")
    set(way "${dest}")
  else()
    set(way "${prefix}/${dest}")
  endif()
  if(way STREQUAL "")
    set(way ".")
  endif()
  set(${out} "${way}" PARENT_SCOPE)
endfunction()
