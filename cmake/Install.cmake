# What `cmake --install` puts under the prefix on Linux: the header, the
# shared library with its SONAME links, the static library, the shougi-ai
# program, a CMake package (shougi_ai::shougi_ai, shougi_ai::shougi_ai_static)
# with its version file, shougi_ai.pc for pkg-config and the documentation.
include(CMakePackageConfigHelpers)

set(SHOUGI_AI_CMAKE_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/shougi_ai)

install(FILES ${PROJECT_SOURCE_DIR}/include/shougi_ai.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS shougi_ai shougi_ai_core EXPORT shougi_ai_targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS shougi-ai RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT shougi_ai_targets
  NAMESPACE shougi_ai::
  FILE shougi_ai-targets.cmake
  DESTINATION ${SHOUGI_AI_CMAKE_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/install/shougi_ai-config.cmake.in
  ${PROJECT_BINARY_DIR}/shougi_ai-config.cmake
  INSTALL_DESTINATION ${SHOUGI_AI_CMAKE_PACKAGE_DIR})
# Any release with the same major version answers the same calls the same way.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/shougi_ai-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/shougi_ai-config.cmake
  ${PROJECT_BINARY_DIR}/shougi_ai-config-version.cmake
  DESTINATION ${SHOUGI_AI_CMAKE_PACKAGE_DIR})

# The .pc file finds its prefix from its own place, so the same file serves
# `cmake --install --prefix`, the tarball unpacked anywhere and the .deb.
file(RELATIVE_PATH SHOUGI_AI_PC_TO_PREFIX
  /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" SHOUGI_AI_PC_TO_PREFIX "${SHOUGI_AI_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/install/shougi_ai.pc.in
  ${PROJECT_BINARY_DIR}/shougi_ai.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/shougi_ai.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/cli.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
