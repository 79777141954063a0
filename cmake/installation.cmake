# `cmake --install BUILD --prefix PREFIX`: the program, its desktop entry, the MIME type of
# typon files and the icon in the hicolor theme (the SVG, and PNG sizes rendered from it here).
include(GNUInstallDirs)

set(VELORNE_BUREAU ${PROJECT_SOURCE_DIR}/resources/bureau)
set(VELORNE_TAILLES_ICONE 16 22 24 32 48 64 128 256)
set(VELORNE_ICONES_PNG ${CMAKE_BINARY_DIR}/icones)

add_executable(velorne_icones_png ${VELORNE_BUREAU}/icones_png.cpp)
target_link_libraries(velorne_icones_png PRIVATE Qt6::Gui Qt6::Svg)

set(pngs)
foreach(taille IN LISTS VELORNE_TAILLES_ICONE)
    list(APPEND pngs ${VELORNE_ICONES_PNG}/${taille}/velorne.png)
endforeach()
add_custom_command(
    OUTPUT ${pngs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:velorne_icones_png> ${VELORNE_BUREAU}/velorne.svg ${VELORNE_ICONES_PNG}
            ${VELORNE_TAILLES_ICONE}
    DEPENDS velorne_icones_png ${VELORNE_BUREAU}/velorne.svg
    COMMENT "Icon PNG sizes from velorne.svg")
add_custom_target(velorne_icones ALL DEPENDS ${pngs})

set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(TARGETS velorne RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Loaded by the program, never linked against nor run: private, and not executable.
install(TARGETS velorne_complet velorne_image LIBRARY DESTINATION ${VELORNE_DOSSIER_PARTIES}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${VELORNE_BUREAU}/velorne.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELORNE_BUREAU}/velorne.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${VELORNE_BUREAU}/velorne.svg DESTINATION ${hicolor}/scalable/apps)
install(FILES ${VELORNE_BUREAU}/velorne.svg DESTINATION ${hicolor}/scalable/mimetypes
        RENAME application-x-velorne-typon.svg)
foreach(taille IN LISTS VELORNE_TAILLES_ICONE)
    install(FILES ${VELORNE_ICONES_PNG}/${taille}/velorne.png
            DESTINATION ${hicolor}/${taille}x${taille}/apps)
endforeach()

# The desktop and MIME caches of the prefix, when their tools are there; a staged install
# (DESTDIR) leaves that to the package's own scripts.
install(CODE "set(VELORNE_PARTAGE \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
        set(partage "${CMAKE_INSTALL_PREFIX}/${VELORNE_PARTAGE}")
        find_program(VELORNE_MAJ_MIME update-mime-database)
        if(VELORNE_MAJ_MIME)
            execute_process(COMMAND ${VELORNE_MAJ_MIME} "${partage}/mime")
        endif()
        find_program(VELORNE_MAJ_BUREAU update-desktop-database)
        if(VELORNE_MAJ_BUREAU)
            execute_process(COMMAND ${VELORNE_MAJ_BUREAU} "${partage}/applications")
        endif()
    endif()
]])

# Identity of the program for the software centres and the package.
set(VELORNE_SITE "https://velorne.example.org" CACHE STRING
    "Home page of the program, where the screenshot of each version is published")
set(VELORNE_ID_APPSTREAM "org.example.velorne" CACHE STRING
    "AppStream component id (reversed domain of the home page)")
set(VELORNE_LICENCE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the program")
set(VELORNE_MAINTENEUR "Velorne <velorne@example.org>" CACHE STRING
    "Package maintainer, as Debian writes it: Name <address>")

# The manual page, from the program's table of commands and options.
set(VELORNE_PRODUITS ${CMAKE_BINARY_DIR}/bureau)
add_executable(velorne_page_manuel ${VELORNE_BUREAU}/page_manuel.cpp)
target_link_libraries(velorne_page_manuel PRIVATE velorne_app)
add_custom_command(
    OUTPUT ${VELORNE_PRODUITS}/velorne.1 ${VELORNE_PRODUITS}/velorne.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELORNE_PRODUITS}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:velorne_page_manuel> ${VELORNE_PRODUITS}/velorne.1 ${VELORNE_DATE_VERSION}
    COMMAND gzip -9nf -k ${VELORNE_PRODUITS}/velorne.1
    DEPENDS velorne_page_manuel
    COMMENT "Manual page velorne.1 from the table of commands")

# The screenshot of the software centres: the editor itself with a board open.
set(VELORNE_CAPTURE_TAILLE 1024 680)
set(VELORNE_CAPTURE ${VELORNE_PRODUITS}/captures/velorne-${PROJECT_VERSION}.png)
add_executable(velorne_capture ${VELORNE_BUREAU}/capture.cpp)
target_link_libraries(velorne_capture PRIVATE velorne_app Qt6::Widgets)
add_custom_command(
    OUTPUT ${VELORNE_CAPTURE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELORNE_PRODUITS}/captures
            ${VELORNE_PRODUITS}/capture-programme
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            VELORNE_HOME=${VELORNE_PRODUITS}/capture-programme
            $<TARGET_FILE:velorne_capture> ${VELORNE_BUREAU}/capture.tpn ${VELORNE_CAPTURE}
            ${VELORNE_CAPTURE_TAILLE}
    DEPENDS velorne_capture ${VELORNE_BUREAU}/capture.tpn
    COMMENT "Screenshot of the editor for the AppStream metadata")

# AppStream metadata and the package's documents, filled from the values above.
list(GET VELORNE_CAPTURE_TAILLE 0 VELORNE_CAPTURE_LARGEUR)
list(GET VELORNE_CAPTURE_TAILLE 1 VELORNE_CAPTURE_HAUTEUR)
set(VELORNE_METAINFO ${VELORNE_PRODUITS}/${VELORNE_ID_APPSTREAM}.metainfo.xml)
configure_file(${VELORNE_BUREAU}/velorne.metainfo.xml.in ${VELORNE_METAINFO} @ONLY)
string(SUBSTRING ${VELORNE_DATE_VERSION} 0 4 VELORNE_ANNEE)
configure_file(${VELORNE_BUREAU}/copyright.in ${VELORNE_PRODUITS}/copyright @ONLY)
# Debian dates its changelog in the mail format, day of the week included.
execute_process(COMMAND date -u -R -d "${VELORNE_DATE_VERSION} 12:00"
                OUTPUT_VARIABLE VELORNE_DATE_CHANGELOG OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${VELORNE_BUREAU}/changelog.in ${VELORNE_PRODUITS}/changelog @ONLY)
add_custom_command(
    OUTPUT ${VELORNE_PRODUITS}/changelog.gz
    COMMAND gzip -9nf -k ${VELORNE_PRODUITS}/changelog
    DEPENDS ${VELORNE_PRODUITS}/changelog
    COMMENT "Compressed changelog of the package")
add_custom_target(velorne_bureau ALL
    DEPENDS ${VELORNE_PRODUITS}/velorne.1.gz ${VELORNE_CAPTURE} ${VELORNE_PRODUITS}/changelog.gz)

install(FILES ${VELORNE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VELORNE_PRODUITS}/velorne.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
install(FILES ${VELORNE_PRODUITS}/velorne.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
set(VELORNE_DOC ${CMAKE_INSTALL_DATADIR}/doc/velorne)
install(FILES ${VELORNE_PRODUITS}/copyright ${VELORNE_PRODUITS}/changelog.gz
        DESTINATION ${VELORNE_DOC})
install(FILES "${PROJECT_SOURCE_DIR}/resources/aide/Aide Velorne.html" DESTINATION ${VELORNE_DOC}
        RENAME aide.html)
