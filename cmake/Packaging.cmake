# The Debian packages, made by CPack from an installed build (scripts/package.sh, or cpack in
# any build folder). Each install component becomes one package:
#
#   program      ondapost              the program, its read-only files, launcher, icons, metadata
#   library      libvostel1            the shared library (its name follows the SONAME)
#   development  libvostel-dev         the header, vostel.pc, the link name and the C example
#   gateway      ondapost-gateway-sim  the local gateway
set(ONDAPOST_PACKAGE_COMPONENTS program library development gateway)
set(ONDAPOST_PACKAGE_program ondapost)
set(ONDAPOST_PACKAGE_library libvostel${VOSTEL_VERSION_MAJOR})
set(ONDAPOST_PACKAGE_development libvostel-dev)
set(ONDAPOST_PACKAGE_gateway ondapost-gateway-sim)
set(ONDAPOST_PACKAGE_RELEASE 1)
set(ONDAPOST_PACKAGE_VERSION ${PROJECT_VERSION}-${ONDAPOST_PACKAGE_RELEASE})
set(ONDAPOST_PACKAGE_MAINTAINER
    "Ondapost maintainers <maintainers@users.noreply.c-seed-d54000a7.example>" CACHE STRING
    "Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ondapost)
set(CPACK_PACKAGE_VENDOR ORVEL)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ONDAPOST_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${ONDAPOST_PACKAGE_COMPONENTS})
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ONDAPOST_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ONDAPOST_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.orvel.fr")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Dependencies come from the binaries (dpkg-shlibdeps). libvostel.so.1 is this build's own, so
# dpkg-shlibdeps is shown where it is, and the program names its package below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src/vostel)
set(vostel_dependency "${ONDAPOST_PACKAGE_library} (= ${ONDAPOST_PACKAGE_VERSION})")

foreach(component IN LISTS ONDAPOST_PACKAGE_COMPONENTS)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${ONDAPOST_PACKAGE_${component}})
endforeach()

set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION comm)
# libcurl is opened at run time, at the first HTTP request: dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "${vostel_dependency}, libcurl4")
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "send SMS through the operator's gateway
Ondapost sends SMS through the operator's SMS gateway, over TCP, HTTP or a
Teletel modem call, and follows what became of each message. It creates and
activates the account, keeps a directory of recipients and groups, makes
single, group and deferred sends, and keeps a send journal refreshed from the
gateway. The interface is in French, with an English language module.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
# The shlibs file (only the library's package has a shared object to list), the symbols file and
# the ldconfig trigger, which make the library known once installed (packaging/CMakeLists.txt).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/packaging/library/symbols ${PROJECT_BINARY_DIR}/packaging/library/triggers)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "C library for sending SMS through the operator's gateway
vostel connects to the operator's SMS gateway over TCP, logs in, sends SMS,
reads the state of a message and fetches processed messages, through a plain
C interface of seven functions.
.
This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${vostel_dependency}")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "C library for sending SMS - development files
vostel connects to the operator's SMS gateway over TCP, logs in, sends SMS,
reads the state of a message and fetches processed messages, through a plain
C interface of seven functions.
.
This package holds the header, the pkg-config file, the link to the shared
library and an example program in C.")

set(CPACK_DEBIAN_GATEWAY_PACKAGE_SECTION comm)
set(CPACK_COMPONENT_GATEWAY_DESCRIPTION "local stand-in for the operator's SMS gateway
ondapost-gateway-sim speaks to Ondapost and to programs using the vostel
library exactly as the operator's gateway does, over TCP, HTTP and a Teletel
modem call on a pseudo-terminal. It keeps accounts, credits and messages and
delivers texts to simulated phones, for tests and demonstrations.")

include(CPack)
