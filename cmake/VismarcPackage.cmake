# What `cmake --install` and `make package` give: the CMake package
# (find_package(Vismarc) -> Vismarc::client, Vismarc::qt, Vismarc::formrt and
# add_form_resources()), a pkg-config file, and Debian packages made by CPack,
# one per install component:
#   formrt  libformrt0.<minor>          the form runtime
#   client  libvismarc-client0.<minor>  the client library and the dialogs it opens
#   dev     libvismarc-dev              headers, the .so links, CMake and pkg-config files
#   tornel  tornel                      the demonstration, its desktop entry and manual page
include(CMakePackageConfigHelpers)

set(VISMARC_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vismarc)
install(EXPORT VismarcTargets NAMESPACE Vismarc:: DESTINATION ${VISMARC_CMAKE_DIR}
        COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VismarcConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VismarcConfig.cmake
                              INSTALL_DESTINATION ${VISMARC_CMAKE_DIR})
# 0.x makes no promise between minor versions: 0.1 is not compatible with 0.2,
# and the sonames say the same (0.<minor>).
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VismarcConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VismarcConfig.cmake
              ${PROJECT_BINARY_DIR}/VismarcConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/FormResources.cmake
              ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake
        DESTINATION ${VISMARC_CMAKE_DIR} COMPONENT dev)

# The .pc file finds the prefix from where it lies, so an installed tree can move.
set(VISMARC_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH VISMARC_PC_TO_PREFIX /prefix/${VISMARC_PC_DIR} /prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vismarc.pc.in ${PROJECT_BINARY_DIR}/vismarc.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vismarc.pc DESTINATION ${VISMARC_PC_DIR} COMPONENT dev)

# Debian's names for the packages, which the documentation folders follow.
set(VISMARC_DEB_RELEASE 1)
set(VISMARC_PACKAGE_formrt libformrt${VISMARC_SOVERSION})
set(VISMARC_PACKAGE_client libvismarc-client${VISMARC_SOVERSION})
set(VISMARC_PACKAGE_dev libvismarc-dev)
set(VISMARC_PACKAGE_tornel tornel)
set(VISMARC_COMPONENTS formrt client dev tornel)

# The Debian changelog names this version, or a new version has no entry yet.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^vismarc \\(${PROJECT_VERSION}-${VISMARC_DEB_RELEASE}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog starts with \"${changelog_top}\": "
                      "add an entry for ${PROJECT_VERSION}-${VISMARC_DEB_RELEASE}")
endif()

# Each package's documentation folder: the licence in Debian's machine-readable
# form, the Debian changelog and the project's own, compressed as Debian has
# them (gzip -n: the same bytes at every build).
find_program(GZIP gzip REQUIRED)
set(doc_build ${PROJECT_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${doc_build})
add_custom_command(OUTPUT ${doc_build}/changelog.Debian.gz ${doc_build}/changelog.gz
                   COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
                           > ${doc_build}/changelog.Debian.gz
                   COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                           > ${doc_build}/changelog.gz
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog
                           ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
add_custom_target(vismarc_docs ALL DEPENDS ${doc_build}/changelog.Debian.gz
                                           ${doc_build}/changelog.gz)
foreach(component IN LISTS VISMARC_COMPONENTS)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${doc_build}/changelog.Debian.gz
                ${doc_build}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VISMARC_PACKAGE_${component}}
          COMPONENT ${component})
endforeach()

# An included Vismarc leaves packaging to the project that includes it.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vismarc)
set(CPACK_PACKAGE_VENDOR "Vismarc developers")
set(CPACK_PACKAGE_CONTACT "Vismarc developers <vismarc@example.org>")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian/cpack_options.cmake)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${VISMARC_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VISMARC_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SOURCE vismarc)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps writes the dependencies on the system's libraries, with their
# versions; each library package gets a shlibs file and the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# Our own libraries are not installed where dpkg-shlibdeps looks: it finds
# them in the trees of the other packages, beside the one it runs in, and the
# component dependencies below name their packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ../formrt/usr/${CMAKE_INSTALL_LIBDIR}
                                                ../client/usr/${CMAKE_INSTALL_LIBDIR})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# ldconfig runs through its trigger, once for all packages installed together.
set(CPACK_DEBIAN_FORMRT_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_DEBIAN_CLIENT_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/finish_packages.cmake)

foreach(component IN LISTS VISMARC_COMPONENTS)
  string(TOUPPER ${component} C)
  set(CPACK_DEBIAN_${C}_PACKAGE_NAME ${VISMARC_PACKAGE_${component}})
endforeach()
set(CPACK_DEBIAN_FORMRT_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_TORNEL_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_DEV_PACKAGE_ARCHITECTURE_IS_SAME ON)
# The dialogs are designed on Liberation Sans; without it Qt substitutes a font
# of other metrics.
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS fonts-liberation2)
set(CPACK_DEBIAN_TORNEL_PACKAGE_RECOMMENDS fonts-liberation2)
# The CMake package's Vismarc::qt names Qt6::Widgets, which find_package finds.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "qt6-base-dev (>= 6.4)")

set(CPACK_DEBIAN_FORMRT_DESCRIPTION
    "small form runtime on Qt 6 Widgets
The runtime of Vismarc's dialogs: forms built from stored layouts, their
controls and events, modal dialogs run from a library by name, and the shared
items through which a caller and a dialog exchange their data.")
set(CPACK_DEBIAN_CLIENT_DESCRIPTION
    "Spanish date and month picker dialogs for applications
Vismarc's two modal dialogs, F-CALENDARIO (a month calendar with ISO 8601
weeks, a today button, an optional clock and date line) and F-MESES (a month
and year picker), and the client library through which an application opens
them: a typed C++ interface, a header for Qt programs and a C interface.")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "Spanish date and month picker dialogs - development files
The headers of the client library (C++17, and C) and of the form runtime and
its shared items (C++20), the CMake package (find_package(Vismarc), with the
targets Vismarc::client, Vismarc::qt and Vismarc::formrt), the pkg-config
file and the links to the libraries.")
set(CPACK_DEBIAN_TORNEL_DESCRIPTION
    "demonstration of the Vismarc date and month pickers
A small form with a date field and a month field, each of which opens one of
Vismarc's Spanish dialogs and shows what it returns.")

include(CPack)
cpack_add_component(formrt)
cpack_add_component(client DEPENDS formrt)
cpack_add_component(dev DEPENDS formrt client)
cpack_add_component(tornel DEPENDS formrt client)
