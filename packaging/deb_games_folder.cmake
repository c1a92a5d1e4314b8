# Run by cpack once the package's files are staged: a game's executable moves from usr/bin to
# usr/games, where Debian keeps games.
set(bin ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin)
if(NOT EXISTS ${bin}/cakeparty)
  message(FATAL_ERROR "no usr/bin/cakeparty staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
file(MAKE_DIRECTORY ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games)
file(RENAME ${bin}/cakeparty ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/cakeparty)
file(GLOB left ${bin}/*)
if(NOT left)
  file(REMOVE_RECURSE ${bin})
endif()
