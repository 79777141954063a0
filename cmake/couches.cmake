# The layers of src/ and what each may include: the one table that both links the libraries
# (src/CMakeLists.txt) and checks every #include (cmake/verifier_couches.cmake, a CTest test).
# A layer is a folder of src/ ("settings_core" is src/settings/core/); it always includes itself.
#
#   app -> frame -> editor / project / print / settings -> ui -> render -> document
#                                                           ui -> settings_core -> document
set(VELORNE_COUCHES document render settings_core ui editor project settings print frame app)

set(VELORNE_PERMIS_document)
set(VELORNE_PERMIS_render document)
set(VELORNE_PERMIS_settings_core document)
set(VELORNE_PERMIS_ui render settings_core document)
set(VELORNE_PERMIS_editor ui render settings_core document)
set(VELORNE_PERMIS_project ui render settings_core document)
set(VELORNE_PERMIS_settings ui render settings_core document)
set(VELORNE_PERMIS_print ui render settings_core document)
set(VELORNE_PERMIS_frame editor project settings print ui render settings_core document)
set(VELORNE_PERMIS_app frame editor project settings print ui render settings_core document)

# The folder of src/ a layer lives in.
function(velorne_dossier_couche couche sortie)
    if(couche STREQUAL "settings_core")
        set(${sortie} "settings/core" PARENT_SCOPE)
    else()
        set(${sortie} "${couche}" PARENT_SCOPE)
    endif()
endfunction()

# The layer of an included path ("settings/core/x.h" is settings_core), the inverse of the above.
function(velorne_couche_incluse chemin sortie)
    if(chemin MATCHES "^settings/core/")
        set(${sortie} "settings_core" PARENT_SCOPE)
    else()
        string(REGEX MATCH "^[a-z_]+" premier "${chemin}")
        set(${sortie} "${premier}" PARENT_SCOPE)
    endif()
endfunction()
