# The Debian packages a shop installs (scripts/package): `ledrova`, the application with its
# menu entry, icons and AppStream metadata, and `ledrova-demo-tenant`, the demo tenant and the
# `ledrova-demo` starter. Only a build configured with LEDROVA_PACKAGE reads this file, so the
# test build never renders icons or packs anything.
include(GNUInstallDirs)

set(LEDROVA_APP_ID "app.ledrova.pos")
# The day of the project's VERSION, for the AppStream release and the Debian changelog.
set(LEDROVA_RELEASE_DATE "2026-12-17")
set(LEDROVA_MAINTAINER "Ledrova <support@ledrova.app>")
set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(staged "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${staged}")

# Programs.
install(TARGETS ledrova RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT ledrova)
install(TARGETS ledrova-demo-tenant RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT demo-tenant)
install(PROGRAMS "${PROJECT_SOURCE_DIR}/tools/demo_tenant/ledrova-demo" DESTINATION "${CMAKE_INSTALL_BINDIR}"
        COMPONENT demo-tenant)

# The menu entry, its icon (the logo, drawn at the hicolor theme's sizes) and the metainfo.
install(FILES "${packaging}/${LEDROVA_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications"
        COMPONENT ledrova)
configure_file("${packaging}/${LEDROVA_APP_ID}.metainfo.xml.in" "${staged}/${LEDROVA_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${staged}/${LEDROVA_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo"
        COMPONENT ledrova)
set(logo "${PROJECT_SOURCE_DIR}/assets/images/ledrova_logo.svg")
set(icons "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${logo}" DESTINATION "${icons}/scalable/apps" RENAME "${LEDROVA_APP_ID}.svg" COMPONENT ledrova)
find_program(LEDROVA_RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
    set(png "${staged}/icons/${size}/${LEDROVA_APP_ID}.png")
    if("${logo}" IS_NEWER_THAN "${png}")
        file(MAKE_DIRECTORY "${staged}/icons/${size}")
        execute_process(COMMAND "${LEDROVA_RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${logo}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    install(FILES "${png}" DESTINATION "${icons}/${size}x${size}/apps" COMPONENT ledrova)
endforeach()

# Manual pages, compressed as Debian keeps them.
find_program(LEDROVA_GZIP gzip REQUIRED)
function(ledrova_install_gzipped source destination name component)
    set(gzipped "${staged}/${component}/${name}.gz")
    file(MAKE_DIRECTORY "${staged}/${component}")
    execute_process(COMMAND "${LEDROVA_GZIP}" -9n -c "${source}" OUTPUT_FILE "${gzipped}" COMMAND_ERROR_IS_FATAL ANY)
    install(FILES "${gzipped}" DESTINATION "${destination}" COMPONENT ${component})
endfunction()
ledrova_install_gzipped("${packaging}/ledrova.1" "${CMAKE_INSTALL_MANDIR}/man1" ledrova.1 ledrova)
foreach(page IN ITEMS ledrova-demo-tenant.1 ledrova-demo.1)
    ledrova_install_gzipped("${packaging}/${page}" "${CMAKE_INSTALL_MANDIR}/man1" ${page} demo-tenant)
endforeach()

# Each package's copyright file and changelog. The application's copyright names the bundled
# font's licence, whose text Debian wants indented, blank lines as " .".
file(READ "${PROJECT_SOURCE_DIR}/assets/fonts/OFL.txt" ofl)
string(REGEX REPLACE "\n\n" "\n.\n" ofl "${ofl}")
string(REGEX REPLACE "\n\n" "\n.\n" ofl "${ofl}")
string(REGEX REPLACE "\n" "\n " ofl "${ofl}")
string(REGEX REPLACE "\n $" "" ofl "${ofl}")
execute_process(COMMAND date -u -R -d "${LEDROVA_RELEASE_DATE}" OUTPUT_VARIABLE changelog_date
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
foreach(component IN ITEMS ledrova demo-tenant)
    if(component STREQUAL "ledrova")
        set(package ledrova)
        set(font_licence "\nFiles: assets/fonts/*\nCopyright: 2018 Boutros International\nLicense: OFL-1.1\n ${ofl}\n")
    else()
        set(package ledrova-demo-tenant)
        set(font_licence "")
    endif()
    configure_file("${packaging}/copyright.in" "${staged}/${component}/copyright" @ONLY)
    install(FILES "${staged}/${component}/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${package}"
            COMPONENT ${component})
    configure_file("${packaging}/changelog.in" "${staged}/${component}/changelog" @ONLY)
    ledrova_install_gzipped("${staged}/${component}/changelog" "${CMAKE_INSTALL_DATADIR}/doc/${package}" changelog
                            ${component})
endforeach()

# CPack's Debian generator: one package per component, named <package>_<version>_amd64.deb, the
# libraries' packages computed by dpkg-shlibdeps, and by hand what is loaded at run time: the
# QML modules the screens import, Qt's own Arabic texts, the SVG image plugin, the camera's
# GStreamer elements and a Secret Service for the keychain.
set(CPACK_PACKAGE_NAME ledrova)
set(CPACK_PACKAGE_VENDOR Ledrova)
set(CPACK_PACKAGE_CONTACT "${LEDROVA_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://ledrova.app")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ledrova demo-tenant)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_LEDROVA_PACKAGE_NAME ledrova)
set(CPACK_COMPONENT_LEDROVA_DESCRIPTION "point of sale and bookkeeping for a small shop
Ledrova POS is the counter and the back office of a small shop, in
English and Arabic: sales with a barcode scanner, receipts and a cash
drawer, stock and stock takes, purchasing, double-entry vouchers, payroll
and reports. It keeps working without a connection and sends what was
done to the shop's server once the connection is back.")
string(JOIN ", " CPACK_DEBIAN_LEDROVA_PACKAGE_DEPENDS
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
    qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qml6-module-qtqml-models
    qml6-module-qtqml-workerscript qml6-module-qtmultimedia
    libqt6svg6 qt6-translations-l10n
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    "gnome-keyring | keepassxc")
set(CPACK_DEBIAN_LEDROVA_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_LEDROVA_PACKAGE_SUGGESTS ledrova-demo-tenant)

set(CPACK_DEBIAN_DEMO-TENANT_PACKAGE_NAME ledrova-demo-tenant)
set(CPACK_COMPONENT_DEMO-TENANT_DESCRIPTION "demo tenant server for trying Ledrova POS
A tenant server on this machine, holding a demo shop with its products,
stock and books, so that a shop without a server can try Ledrova POS.
ledrova-demo starts it, points the application at it and starts the
application.")
set(CPACK_DEBIAN_DEMO-TENANT_PACKAGE_SECTION misc)
# openssl: the demo tenant makes its certificate with it on its first start.
set(CPACK_DEBIAN_DEMO-TENANT_PACKAGE_DEPENDS "ledrova (= ${PROJECT_VERSION}), openssl")

include(CPack)
