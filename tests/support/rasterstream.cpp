/*
 * Turns a CUPS raster stream held in memory into pages with plain, uncompressed bitmaps, and
 * measures single dots on them. ReadRasterStream settles the byte order and the version from the
 * sync word, then alternates between a header and a bitmap until the bytes run out. Both go
 * through one Reader, whose position and byte order carry over from page to page, so the pieces
 * must be read in stream order. Malformed input throws, so a caller gets the whole stream's pages
 * or none.
 */
#include "tests/support/rasterstream.h"

#include <cstring>
#include <stdexcept>

namespace testing_support {

namespace {

constexpr std::uint32_t kSyncV2 = 0x52615332; // "RaS2"
constexpr std::uint32_t kSyncV3 = 0x52615333; // "RaS3"
constexpr std::size_t kHeaderBytes = 1796;

// Reads the stream front to back, integers in the writer's byte order.
class Reader {
  public:
    // Keeps a reference, not a copy: the string must outlive the Reader and the pointers that Take
    // returns.
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ == bytes_.size(); }
    std::size_t Position() const { return pos_; }

    const std::uint8_t* Take(std::size_t count, const char* what) {
        // Since pos_ never passes the end, the subtraction cannot wrap, whereas pos_ + count could
        // for a huge count taken from a header.
        if (bytes_.size() - pos_ < count)
            throw std::runtime_error(std::string("raster stream cut short in ") + what);
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes_.data() + pos_);
        pos_ += count;
        return p;
    }
    std::uint8_t Byte(const char* what) { return *Take(1, what); }

    void SetBigEndian(bool big) { big_ = big; }
    std::uint32_t Word(const std::uint8_t* p) const {
        // Each byte is widened before its shift, because a byte of 128 or more shifted by 24 would
        // not fit a signed int.
        return big_ ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                       std::uint32_t(p[2]) << 8 | p[3])
                    : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                       std::uint32_t(p[1]) << 8 | p[0]);
    }
    float Real(const std::uint8_t* p) const {
        const std::uint32_t bits = Word(p);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

  private:
    const std::string& bytes_;
    std::size_t pos_ = 0;
    bool big_ = true;
};

RasterPage ReadHeader(Reader& in, bool bigEndian) {
    const std::uint8_t* h = in.Take(kHeaderBytes, "a page header");
    auto word = [&](std::size_t offset) { return in.Word(h + offset); };
    RasterPage page;
    page.bigEndian = bigEndian;
    page.resolutionX = word(276);
    page.resolutionY = word(280);
    for (int i = 0; i < 4; ++i)
        page.imagingBBox[i] = word(284 + 4 * i);
    page.margins[0] = word(312);
    page.margins[1] = word(316);
    page.pageSize[0] = word(352);
    page.pageSize[1] = word(356);
    page.width = word(372);
    page.height = word(376);
    page.bitsPerColor = word(384);
    page.bitsPerPixel = word(388);
    page.bytesPerLine = word(392);
    page.colorOrder = word(396);
    page.colorSpace = word(400);
    page.numColors = word(420);
    page.cupsPageSize[0] = in.Real(h + 428);
    page.cupsPageSize[1] = in.Real(h + 432);
    for (int i = 0; i < 4; ++i)
        page.cupsImagingBBox[i] = in.Real(h + 436 + 4 * i);
    // Chunky lines hold whole pixels, the other orders one colour at a time. At 1 bit per dot, a
    // width of 10 needs 10 bits, so a line of 2 bytes passes and one of 1 byte is refused. The
    // product is taken in 64 bits so that large header values cannot wrap.
    const unsigned bitsPerDot = page.colorOrder == 0 ? page.bitsPerPixel : page.bitsPerColor;
    if (bitsPerDot == 0 ||
        std::uint64_t(page.width) * bitsPerDot > std::uint64_t(page.bytesPerLine) * 8)
        throw std::runtime_error("raster page header with a line shorter than its width");
    return page;
}

// Version 2 lines: a byte of repeats - 1, then runs of whole colour values,
// a byte n of 0 to 127 for one value repeated n + 1 times, of 129 to 255
// for 257 - n values that follow as they are.
void ReadCodedLines(Reader& in, RasterPage& page, std::size_t lines) {
    // Rounded up to whole bytes: 24-bit chunky pixels give 3, while 1-bit dots give 1, so there a
    // run counts groups of eight dots.
    const std::size_t valueBytes =
        ((page.colorOrder == 0 ? page.bitsPerPixel : page.bitsPerColor) + 7) / 8;
    const std::size_t lineBytes = page.bytesPerLine;
    std::vector<std::uint8_t> line(lineBytes);
    std::size_t done = 0;
    while (done < lines) {
        const std::size_t repeats = std::size_t(in.Byte("a line's repeat count")) + 1;
        std::size_t filled = 0;
        while (filled < lineBytes) {
            const std::uint8_t n = in.Byte("a run");
            if (n == 128)
                throw std::runtime_error("raster run byte 128 has no meaning");
            const bool literal = n > 128;
            // For example, n = 2 repeats the next value 3 times, and n = 254 copies the 3 values
            // that follow.
            const std::size_t values = literal ? 257 - n : std::size_t(n) + 1;
            const std::size_t bytes = values * valueBytes;
            // Checked before any copy, as the line buffer has room for lineBytes only.
            if (bytes > lineBytes - filled)
                throw std::runtime_error("raster run overflows its line");
            if (literal) {
                std::memcpy(line.data() + filled, in.Take(bytes, "a run"), bytes);
            } else {
                const std::uint8_t* value = in.Take(valueBytes, "a run");
                for (std::size_t i = 0; i < values; ++i)
                    std::memcpy(line.data() + filled + i * valueBytes, value, valueBytes);
            }
            filled += bytes;
        }
        // Checked before appending, so a finished page holds exactly the expected number of lines.
        if (repeats > lines - done)
            throw std::runtime_error("raster line repeated past the page's end");
        for (std::size_t i = 0; i < repeats; ++i)
            page.bitmap.insert(page.bitmap.end(), line.begin(), line.end());
        done += repeats;
    }
}

} // namespace

std::vector<RasterPage> ReadRasterStream(const std::string& bytes) {
    Reader in(bytes);
    const std::uint8_t* sync = in.Take(4, "the sync word");
    in.SetBigEndian(true);
    std::uint32_t word = in.Word(sync);
    bool bigEndian = true;
    if (word != kSyncV2 && word != kSyncV3) {
        // The sync word reads correctly in one byte order only, which tells the writer's; the
        // Reader then keeps that order for the headers.
        in.SetBigEndian(false);
        word = in.Word(sync);
        bigEndian = false;
    }
    if (word != kSyncV2 && word != kSyncV3)
        throw std::runtime_error("not a version 2 or 3 CUPS raster stream");
    const bool coded = word == kSyncV2;

    std::vector<RasterPage> pages;
    // A stream that ends right after its sync word gives no pages; leftover bytes too few for a
    // header throw.
    while (!in.AtEnd()) {
        RasterPage page = ReadHeader(in, bigEndian);
        // Planar pages hold each colour's whole bitmap in turn.
        const std::size_t lines =
            std::size_t(page.height) * (page.colorOrder == 2 ? page.numColors : 1);
        if (coded) {
            ReadCodedLines(in, page, lines);
        } else {
            const std::size_t size = lines * page.bytesPerLine;
            const std::uint8_t* data = in.Take(size, "a page's bitmap");
            page.bitmap.assign(data, data + size);
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

unsigned RasterPage::Sample(unsigned x, unsigned y) const {
    if (x >= width || y >= height)
        throw std::out_of_range("dot (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") lies off the bitmap");
    if (numColors != 1)
        throw std::runtime_error("dots are sampled on one-colour pages only");
    const std::size_t line = std::size_t(y) * bytesPerLine;
    const std::size_t bit = std::size_t(x) * bitsPerPixel;
    if (bitsPerPixel < 8) {
        const unsigned byte = bitmap.at(line + bit / 8);
        // The leftmost dot sits in the highest bits. With 2 bits per pixel, x = 5 starts at bit
        // 10: byte 1, shift 8 - 2 - 2 = 4, mask 3.
        const unsigned shift = 8 - bitsPerPixel - bit % 8;
        return (byte >> shift) & ((1u << bitsPerPixel) - 1);
    }
    const std::uint8_t* p = bitmap.data() + line + bit / 8;
    if (bitsPerPixel == 8)
        return p[0];
    // Bitmap bytes are stored unswapped, so the writer's order has to be applied here.
    if (bitsPerPixel == 16)
        return bigEndian ? unsigned(p[0]) << 8 | p[1] : unsigned(p[1]) << 8 | p[0];
    throw std::runtime_error("one-colour dots of " + std::to_string(bitsPerPixel) + " bits");
}

double RasterPage::Ink(unsigned x, unsigned y) const {
    // Scales by the largest sample: at 8 bits, 255 becomes 1.0, which is full ink for black and
    // none for gray.
    const double full = double((1u << bitsPerColor) - 1);
    const double sample = Sample(x, y) / full;
    switch (colorSpace) {
    case 3: // black
        return sample;
    case 0:  // gray
    case 18: // sGray
        return 1.0 - sample;
    default:
        throw std::runtime_error("no ink measure for colour space " + std::to_string(colorSpace));
    }
}

} // namespace testing_support
