# What `cmake --install` and `make package` give an application developer: the
# CMake package (find_package(Vismarc) -> Vismarc::client, Vismarc::formrt),
# a pkg-config file, the licence, and a Debian package made by CPack.
include(CMakePackageConfigHelpers)

set(VISMARC_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vismarc)
install(EXPORT VismarcTargets NAMESPACE Vismarc:: DESTINATION ${VISMARC_CMAKE_DIR}
        COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VismarcConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VismarcConfig.cmake
                              INSTALL_DESTINATION ${VISMARC_CMAKE_DIR})
# 0.x makes no promise between minor versions: 0.1 is not compatible with 0.2.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VismarcConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VismarcConfig.cmake
              ${PROJECT_BINARY_DIR}/VismarcConfigVersion.cmake
        DESTINATION ${VISMARC_CMAKE_DIR} COMPONENT dev)

# The .pc file finds the prefix from where it lies, so an installed tree can move.
set(VISMARC_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH VISMARC_PC_TO_PREFIX /prefix/${VISMARC_PC_DIR} /prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vismarc.pc.in ${PROJECT_BINARY_DIR}/vismarc.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vismarc.pc DESTINATION ${VISMARC_PC_DIR} COMPONENT dev)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT runtime)

# One Debian package: the runtime, Vismarc, the client library, Tornel and the
# headers. An included Vismarc leaves packaging to the project that includes it.
if(PROJECT_IS_TOP_LEVEL)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME vismarc)
  set(CPACK_PACKAGE_VENDOR "Vismarc developers")
  set(CPACK_PACKAGE_CONTACT "Vismarc developers <vismarc@example.org>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6dbus6 (>= 6.4), libc6, libstdc++6")
  include(CPack)
endif()
