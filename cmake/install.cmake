# Installation: the static libraries, their headers, a CMake package (skyglean::skyglean,
# and skyglean::json for the JSON writer), pkg-config files (skyglean, skyglean-json),
# the executables and the man pages. The JSON writer is part of the install when it is
# built (RapidJSON found).
#
#   cmake --install build/release --prefix /opt/skyglean
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The library is installed as libskyglean.a and exported as skyglean::skyglean.
set_target_properties(skyglean_core PROPERTIES OUTPUT_NAME skyglean EXPORT_NAME skyglean)
target_compile_features(skyglean_core PUBLIC cxx_std_20)
# The public headers are include/skyglean/ as it stands: inside the tree they are found
# from include/ (the programs and tests of the tree also reach the private headers from
# the project root), once installed from <prefix>/include, as <skyglean/skyglean.h>.
set_property(TARGET skyglean_core PROPERTY INTERFACE_INCLUDE_DIRECTORIES
  "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>"
  "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>"
  "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
set(_skyglean_no_json "")
if(NOT TARGET skyglean_json)
  set(_skyglean_no_json PATTERN json.h EXCLUDE)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/skyglean DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        ${_skyglean_no_json})

install(TARGETS skyglean_core EXPORT skygleanTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The JSON writer: libskyglean_json.a, exported as skyglean::json, which brings
# skyglean::skyglean with it. RapidJSON is compiled into it and not needed by its users.
if(TARGET skyglean_json)
  set_target_properties(skyglean_json PROPERTIES EXPORT_NAME json)
  install(TARGETS skyglean_json EXPORT skygleanTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(TARGETS skyglean RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET skyglean-batch)
  install(TARGETS skyglean-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/man/skyglean-batch.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/man/skyglean.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# CMake package.
set(_skyglean_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/skyglean)
install(EXPORT skygleanTargets NAMESPACE skyglean:: DESTINATION ${_skyglean_cmakedir})
file(WRITE ${PROJECT_BINARY_DIR}/package/skygleanConfig.cmake
     "include(\"\${CMAKE_CURRENT_LIST_DIR}/skygleanTargets.cmake\")\n")
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/skygleanConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/skygleanConfig.cmake
              ${PROJECT_BINARY_DIR}/package/skygleanConfigVersion.cmake
        DESTINATION ${_skyglean_cmakedir})

# pkg-config, relocatable: the prefix is found from where the .pc file lies, so the
# file stays right under `cmake --install --prefix` chosen at install time.
set(_skyglean_pcdir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH _skyglean_pc_up /root/${_skyglean_pcdir} /root)
file(WRITE ${PROJECT_BINARY_DIR}/package/skyglean.pc
"prefix=\${pcfiledir}/${_skyglean_pc_up}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: skyglean
Description: Decoder for METAR and SPECI aviation routine weather reports (C++20)
Version: ${PROJECT_VERSION}
Cflags: -I\${includedir}
Libs: -L\${libdir} -lskyglean
")
install(FILES ${PROJECT_BINARY_DIR}/package/skyglean.pc DESTINATION ${_skyglean_pcdir})
if(TARGET skyglean_json)
  file(WRITE ${PROJECT_BINARY_DIR}/package/skyglean-json.pc
"prefix=\${pcfiledir}/${_skyglean_pc_up}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}

Name: skyglean-json
Description: The JSON object of a decoded report, as skyglean-batch --json writes it
Version: ${PROJECT_VERSION}
Requires: skyglean = ${PROJECT_VERSION}
Libs: -L\${libdir} -lskyglean_json
")
  install(FILES ${PROJECT_BINARY_DIR}/package/skyglean-json.pc DESTINATION ${_skyglean_pcdir})
endif()
