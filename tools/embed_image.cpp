// subpatrol-embed-image: turns a PNG into C++ source, a function returning its pixels, so
// that the program carries its icon in itself.
#include <cstdio>
#include <fstream>
#include <string>

#include "headless/png_file.h"

using namespace subpatrol;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: subpatrol-embed-image IMAGE.png OUT.cpp FUNCTION\n", stderr);
    return 2;
  }
  // readPng gives an empty result for anything but an 8-bit RGB PNG without filters; the tool then
  // exits with status 1 before the output file is opened.
  const auto image = readPng(argv[1]);
  if (!image) {
    std::fprintf(stderr, "subpatrol-embed-image: %s is no 8-bit RGB PNG without filters\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2]);
  out << "// Made by the build from " << argv[1] << ".\n"
      << "#include <iterator>\n\n#include \"headless/png_file.h\"\n\nnamespace subpatrol {\n\n"
      << "RgbImage " << argv[3] << "() {\n  static const std::uint32_t pixels[] = {";
  // Pixels go eight to a line, each a hexadecimal literal padded to at least six digits, so a
  // 16-pixel image takes two lines.
  for (std::size_t i = 0; i < image->pixels.size(); ++i) {
    char value[16];
    std::snprintf(value, sizeof value, "0x%06X,", static_cast<unsigned>(image->pixels[i]));
    out << (i % 8 == 0 ? "\n      " : " ") << value;
  }
  // The generated function builds the image's pixels from the static array's range, with the width
  // and height read here.
  out << "\n  };\n  return {" << image->width << ", " << image->height
      << ", {std::begin(pixels), std::end(pixels)}};\n}\n\n}  // namespace subpatrol\n";
  // A failed open or write leaves the stream failed, so flushing turns either into exit status 1.
  return out.flush() ? 0 : 1;
}
