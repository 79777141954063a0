# A test program of the editor layer that reaches the frame twice: through a shared test file,
# and by linking its library.
set(VELORNE_PROGRAMMES_TESTS "test_editor")
set(VELORNE_COUCHE_test_editor editor)
set(VELORNE_SOURCES_test_editor "editor/outil_test.cpp")
set(VELORNE_LIENS_test_editor "velorne_editor;Qt6::Widgets;velorne_frame")
