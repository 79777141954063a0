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
