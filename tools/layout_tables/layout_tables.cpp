// layout_tables: reads a stored layout as a form's first open would and writes
// the tables made of it (platform/src/layout/layout_tables.h), which the build
// embeds beside the layout. A layout that does not read gets an empty file:
// its text is embedded all the same and reports why when its form opens.
//
//   layout_tables <layout file> <name in errors> <output file>

#include <QApplication>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "layout/layout.h"
#include "layout/layout_tables.h"
#include "vismarc/formrt/runtime.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: layout_tables <layout file> <name in errors> <output file>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "layout_tables: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Font texts are checked against the font database, which needs the
  // application; no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::runtime_load();
  std::string tables;
  if (const auto layout = platform::detail::parse_layout(argv[2], text)) {
    tables = platform::detail::write_layout_tables(**layout);
  } else {
    std::fprintf(stderr, "layout_tables: %s (no tables)\n", layout.why().c_str());
  }
  platform::runtime_unload();
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out.write(tables.data(), static_cast<std::streamsize>(tables.size()));
  return out ? 0 : 1;
}
