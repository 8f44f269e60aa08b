# What `cmake --install` (and so the release zip) holds in a Windows cross
# build, flat as a Windows host expects it beside its program: shougi_ai.dll,
# the header, shougi_ai.def, the MinGW import library libshougi_ai.dll.a, the
# MSVC import library shougi_ai.lib, README.txt and, when the source tree has
# them, the C# declarations.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(SHOUGI_AI_DLLTOOL_MACHINE i386:x86-64)
else()
  set(SHOUGI_AI_DLLTOOL_MACHINE i386)
endif()

# The linker writes the .def of what the DLL exports; llvm-dlltool makes the
# import library MSVC's linker reads from it, for the DLL's machine.
set(SHOUGI_AI_DEF_FILE ${PROJECT_BINARY_DIR}/shougi_ai.def)
set(SHOUGI_AI_MSVC_IMPORT_LIBRARY ${PROJECT_BINARY_DIR}/shougi_ai.lib)
target_link_options(shougi_ai PRIVATE -Wl,--output-def,${SHOUGI_AI_DEF_FILE})
find_program(SHOUGI_AI_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-16 llvm-dlltool-15
  llvm-dlltool-14)
if(SHOUGI_AI_LLVM_DLLTOOL)
  add_custom_command(OUTPUT ${SHOUGI_AI_MSVC_IMPORT_LIBRARY}
    COMMAND ${SHOUGI_AI_LLVM_DLLTOOL} -m ${SHOUGI_AI_DLLTOOL_MACHINE} -D shougi_ai.dll
      -d ${SHOUGI_AI_DEF_FILE} -l ${SHOUGI_AI_MSVC_IMPORT_LIBRARY}
    DEPENDS shougi_ai $<TARGET_FILE:shougi_ai>
    COMMENT "Making the MSVC import library shougi_ai.lib"
    VERBATIM)
  add_custom_target(msvc_import_library ALL DEPENDS ${SHOUGI_AI_MSVC_IMPORT_LIBRARY})
else()
  message(STATUS "No llvm-dlltool (Debian: llvm): the MSVC import library is not made")
endif()

install(TARGETS shougi_ai RUNTIME DESTINATION . ARCHIVE DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/include/shougi_ai.h ${SHOUGI_AI_DEF_FILE} DESTINATION .)
if(SHOUGI_AI_LLVM_DLLTOOL)
  install(FILES ${SHOUGI_AI_MSVC_IMPORT_LIBRARY} DESTINATION .)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/docs/windows-readme.txt DESTINATION . RENAME README.txt)
set(SHOUGI_AI_CSHARP_DECLARATIONS ${PROJECT_SOURCE_DIR}/bindings/csharp/ShougiAi.cs)
if(EXISTS ${SHOUGI_AI_CSHARP_DECLARATIONS})
  install(FILES ${SHOUGI_AI_CSHARP_DECLARATIONS} DESTINATION .)
endif()
