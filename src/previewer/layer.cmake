# The story map is laid out and drawn by Graphviz's own library.
pkg_check_modules(GRAPHVIZ REQUIRED IMPORTED_TARGET libgvc libcgraph)
target_link_libraries(bivio_previewer PRIVATE PkgConfig::GRAPHVIZ)
