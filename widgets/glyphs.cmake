# cx_glyphs: glyph cells, colour keys and focus dots, shared by the controls
# and the skins (and so by the fuzz build of the skins, without the controls).
add_library(cx_glyphs STATIC
  ${PROJECT_SOURCE_DIR}/widgets/glyphs.cpp)
target_include_directories(cx_glyphs PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(cx_glyphs PUBLIC Qt6::Gui)
