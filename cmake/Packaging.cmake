# The release archives CPack makes from the install rules (scripts/package
# runs it): shougi_ai-VERSION-win32.zip or -win64.zip from the Windows cross
# builds; shougi_ai-VERSION-linux-x86_64.tar.gz and a .deb from the Linux one.
set(CPACK_PACKAGE_NAME shougi_ai)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Shogi rules and move choice behind five plain C entry points")
set(CPACK_PACKAGE_CONTACT "shougi_ai maintainers <shougi-ai@localhost>")
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_SOURCE_GENERATOR "")

if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(SHOUGI_AI_ARCHIVE_PLATFORM win64)
  else()
    set(SHOUGI_AI_ARCHIVE_PLATFORM win32)
  endif()
  set(CPACK_GENERATOR ZIP)
else()
  set(SHOUGI_AI_ARCHIVE_PLATFORM linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_GENERATOR TGZ DEB)
  # Installed under /usr: a host then builds with find_package or pkg-config
  # and nothing more.
  set(CPACK_DEBIAN_PACKAGE_NAME shougi-ai)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Runs ldconfig on installation, so that the loader finds the new SONAME.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
endif()
set(CPACK_PACKAGE_FILE_NAME
  ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${SHOUGI_AI_ARCHIVE_PLATFORM})

include(CPack)
