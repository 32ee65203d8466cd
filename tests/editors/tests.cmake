# The editors' integration (editors/): the VS Code extension's tests and its package, and the
# Neovim configuration. They need node and npm, or nvim (scripts/install-deps installs them),
# and are skipped without. The extension's npm packages are installed once, from its lock
# file, under the build folder; the two VS Code tests share that folder, one at a time.
set(BIVIO_VSCODE_OUT ${CMAKE_BINARY_DIR}/editors)
add_test(NAME editors_vscode_test
         COMMAND ${PROJECT_SOURCE_DIR}/editors/vscode/test/run ${BIVIO_VSCODE_OUT}/vscode)
add_test(NAME editors_vscode_package
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-vscode ${BIVIO_VSCODE_OUT})
set_tests_properties(editors_vscode_test editors_vscode_package PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 600 RESOURCE_LOCK bivio_vscode_stage LABELS editors)
add_test(NAME editors_nvim COMMAND ${PROJECT_SOURCE_DIR}/tests/editors/nvim/run)
set_tests_properties(editors_nvim PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS editors)
