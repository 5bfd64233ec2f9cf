# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after it has built the packages: puts right what CMake 3.25
# gets wrong in the debug-symbol package. Its md5sums name the files by their
# absolute staging path (dpkg cannot verify them), and it has no copyright
# file; Debian's own -dbgsym packages point their doc folder at the main
# package's instead, which the exact dependency on that package allows. It
# names its source, as Debian's do, so that lintian checks the two packages
# together and can follow that link.
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(MD5SUM md5sum REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "/([^/_]+)-dbgsym_[^/]*\\.ddeb$")
    continue()
  endif()
  set(main ${CMAKE_MATCH_1})
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/ddeb-fix)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${DPKG_DEB} -R ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE debug_files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
  execute_process(COMMAND ${MD5SUM} ${debug_files} WORKING_DIRECTORY ${tree} OUTPUT_FILE ${tree}/DEBIAN/md5sums
                  COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "(^|\n)(Package: [^\n]*\n)" "\\1\\2Source: ${main}\n" control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  file(MAKE_DIRECTORY ${tree}/usr/share/doc)
  file(CREATE_LINK ${main} ${tree}/usr/share/doc/${main}-dbgsym SYMBOLIC)
  execute_process(COMMAND ${DPKG_DEB} --root-owner-group -b ${tree} ${package} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
