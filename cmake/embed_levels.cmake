# Writes OUT: a C++ file holding every level file of DIR as a string, so the game
# carries its levels inside the binary.
file(GLOB levels "${DIR}/*.level")
list(SORT levels)
set(body "")
foreach(path ${levels})
  get_filename_component(name ${path} NAME)
  file(READ ${path} text)
  string(APPEND body "    {\"levels/${name}\", R\"DSLEVEL(${text})DSLEVEL\"},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from levels/*.level at build time.\n#include \"game/levels/embedded.hpp\"\n\nnamespace game {\n\nconst std::vector<EmbeddedLevel>& embedded_levels() {\n  static const std::vector<EmbeddedLevel> levels{\n${body}  };\n  return levels;\n}\n\n} // namespace game\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
