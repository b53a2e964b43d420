/*
 * Writes and reads 8-bit RGB PNG files through zlib. The writer puts the signature, then IHDR,
 * IDAT and IEND chunks, each framed by a big-endian length and a CRC, around unfiltered rows. The
 * reader walks the chunks, joins the IDAT data, inflates it and unpacks the pixels. It takes only
 * that layout: depth 8, colour type 2, no interlace and filter 0 on each row.
 */
#include "headless/png_file.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace subpatrol {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
using Bytes = std::vector<std::uint8_t>;

void putBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t getBigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void putChunk(Bytes& out, const char* type, const Bytes& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and data but not the length, hence counting from typeAt.
  const auto crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Each row: filter byte 0, then R, G, B per pixel.
Bytes rawRows(const RgbImage& image) {
  Bytes raw;
  // Example: a 320 x 200 frame needs 200 * (1 + 960) = 192200 bytes.
  raw.reserve(static_cast<std::size_t>(image.height * (1 + 3 * image.width)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t rgb = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      // Pixels are 0xRRGGBB; the casts drop the top byte.
      raw.insert(raw.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                             static_cast<std::uint8_t>(rgb)});
    }
  }
  return raw;
}

}  // namespace

RgbImage imageOfFrame(const Frame& frame) {
  return {Frame::kWidth, Frame::kHeight, {frame.pixels.begin(), frame.pixels.end()}};
}

bool writePng(const std::filesystem::path& path, const RgbImage& image) {
  const Bytes raw = rawRows(image);
  // compressBound is the worst case, so compress2 has room; packedSize is then cut to what was
  // used.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    return false;
  }
  packed.resize(packedSize);

  Bytes header;
  putBigEndian(header, static_cast<std::uint32_t>(image.width));
  putBigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
  Bytes file(kSignature.begin(), kSignature.end());
  putChunk(file, "IHDR", header);
  putChunk(file, "IDAT", packed);
  putChunk(file, "IEND", {});

  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // A file that could not be opened or written leaves the stream failed, which flush's result
  // reports.
  return static_cast<bool>(out.flush());
}

bool writeFramePng(const std::string& path, const Frame& frame) {
  return writePng(path, imageOfFrame(frame));
}

std::optional<RgbImage> readPng(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file gives no bytes and fails the signature check.
  const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return decodePng(file);
}

std::optional<RgbImage> decodePng(std::span<const std::uint8_t> file) {
  if (file.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), file.begin())) return {};
  RgbImage image;
  Bytes packed;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = getBigEndian(&file[at]);
    // Each chunk is length, type, data and CRC, 12 bytes beyond its data; a length past the file's
    // end is refused, and chunks other than IHDR and IDAT are stepped over.
    if (length > file.size() - at - 12) return {};
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const std::uint8_t* data = &file[at + 8];
    if (type == "IHDR") {
      if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) return {};
      image.width = static_cast<int>(getBigEndian(data));
      image.height = static_cast<int>(getBigEndian(data + 4));
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + length);
    }
    at += 12 + length;
  }
  // The 4096 cap keeps the buffer below at most 12289 * 4096 bytes.
  if (image.width <= 0 || image.height <= 0 || image.width > 4096 || image.height > 4096) return {};
  const std::size_t stride = 1 + 3 * static_cast<std::size_t>(image.width);
  Bytes raw(stride * static_cast<std::size_t>(image.height));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // The inflated data must fill raw exactly; too little or too much fails.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size()) {
    return {};
  }
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * stride];
    if (row[0] != 0) return {};  // only unfiltered rows, as writePng makes them
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = row + 1 + 3 * x;
      image.pixels.push_back(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
    }
  }
  return image;
}

}  // namespace subpatrol
