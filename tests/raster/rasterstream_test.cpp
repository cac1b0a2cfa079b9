// The raster stream reader on streams made here byte by byte, on the coded
// example of the format's own description, and on what CUPS's own writer
// makes.
#include "tests/support/rasterstream.h"

#include <gtest/gtest.h>

#ifdef BRELLOC_HAVE_CUPSIMAGE
#include <cups/raster.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing_support::RasterPage;
using testing_support::ReadRasterStream;

// A page header of 1796 bytes, integers in the chosen byte order.
class Header {
  public:
    // All 1796 bytes start as zero, so a field that a test does not put is read as 0. The byte
    // order chosen here must agree with the sync word the test sets before the header: "RaS2" or
    // "RaS3" for big-endian, "2SaR" or "3SaR" for little-endian.
    explicit Header(bool bigEndian) : big_(bigEndian), bytes_(1796, '\0') {}

    // Writes four bytes from `offset` on without a range check, so `offset` may be 1792 at most.
    // The value 600 (0x258) becomes 00 00 02 58 big-endian and 58 02 00 00 little-endian.
    // Returning the header itself lets calls be chained.
    Header& Put(std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = big_ ? 24 - 8 * i : 8 * i;
            bytes_[offset + std::size_t(i)] = static_cast<char>((value >> shift) & 0xff);
        }
        return *this;
    }
    // A real goes in as its 32-bit pattern, in the same byte order as the integers: 18.0f is
    // stored as 0x41900000, not as the number 18.
    Header& PutReal(std::size_t offset, float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return Put(offset, bits);
    }
    // The fields that say how the bitmap is laid out.
    Header& Layout(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerColor,
                   std::uint32_t bitsPerPixel, std::uint32_t bytesPerLine, std::uint32_t colorSpace,
                   std::uint32_t numColors) {
        // The offsets are those of the CUPS page header. The 0 at 396 is the chunky colour order:
        // the colours of one dot lie side by side, as the 24-bit picture below needs.
        return Put(372, width)
            .Put(376, height)
            .Put(384, bitsPerColor)
            .Put(388, bitsPerPixel)
            .Put(392, bytesPerLine)
            .Put(396, 0)
            .Put(400, colorSpace)
            .Put(420, numColors);
    }
    const std::string& Bytes() const { return bytes_; }

  private:
    bool big_;
    std::string bytes_;
};

// Each value becomes one byte, so values belong in 0 to 255. Appending one by one keeps zero
// bytes, which a C string literal would end at.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

TEST(RasterStream, Version3LittleEndianGivesTheHeaderAndOneBitDots) {
    // A 600 dpi Letter page whose imaging box leaves 18 points left, 28.8
    // below, 21.6 right and 12 above: ten dots by two, one bit each, MSB first.
    Header h(false);
    // The integer boxes carry whole points (29 for 28.8, 590 for 590.4) while the reals further
    // down keep the fractions, so reading one set in place of the other shows up in the checks.
    h.Put(276, 600).Put(280, 600);
    h.Put(284, 18).Put(288, 29).Put(292, 590).Put(296, 780);
    h.Put(312, 18).Put(316, 29);
    h.Put(352, 612).Put(356, 792);
    // Ten one-bit dots need two bytes a line, which leaves six padding bits at the end of each
    // line.
    h.Layout(10, 2, 1, 1, 2, 3, 1);
    h.PutReal(428, 612.0f).PutReal(432, 792.0f);
    h.PutReal(436, 18.0f).PutReal(440, 28.8f).PutReal(444, 590.4f).PutReal(448, 780.0f);
    const std::string stream = "3SaR" + h.Bytes() + Bytes({0x80, 0x40, 0x3f, 0x00});

    const std::vector<RasterPage> pages = ReadRasterStream(stream);
    ASSERT_EQ(pages.size(), 1u);
    const RasterPage& p = pages[0];
    EXPECT_EQ(p.resolutionX, 600u);
    EXPECT_EQ(p.resolutionY, 600u);
    EXPECT_EQ(p.imagingBBox[0], 18u);
    EXPECT_EQ(p.imagingBBox[1], 29u);
    EXPECT_EQ(p.imagingBBox[2], 590u);
    EXPECT_EQ(p.imagingBBox[3], 780u);
    EXPECT_EQ(p.margins[0], 18u);
    EXPECT_EQ(p.margins[1], 29u);
    EXPECT_EQ(p.pageSize[0], 612u);
    EXPECT_EQ(p.pageSize[1], 792u);
    EXPECT_EQ(p.width, 10u);
    EXPECT_EQ(p.height, 2u);
    EXPECT_EQ(p.bitsPerColor, 1u);
    EXPECT_EQ(p.bitsPerPixel, 1u);
    EXPECT_EQ(p.bytesPerLine, 2u);
    EXPECT_EQ(p.colorSpace, 3u);
    EXPECT_FLOAT_EQ(p.cupsPageSize[1], 792.0f);
    EXPECT_FLOAT_EQ(p.cupsImagingBBox[1], 28.8f);
    EXPECT_FLOAT_EQ(p.cupsImagingBBox[2], 590.4f);

    // Dot (0, 0) is the imaging box's top-left corner: 18 points from the
    // sheet's left edge and 792 - 780 = 12 points below its top edge.
    EXPECT_FLOAT_EQ(p.cupsImagingBBox[0], 18.0f);
    EXPECT_FLOAT_EQ(p.cupsPageSize[1] - p.cupsImagingBBox[3], 12.0f);
    const std::vector<std::pair<unsigned, unsigned>> inked = {{0, 0}, {9, 0}, {2, 1}, {3, 1},
                                                              {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    // All twenty dots are compared, so ink where none belongs fails as well as ink that is
    // missing.
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 10; ++x) {
            const bool expected =
                std::find(inked.begin(), inked.end(), std::make_pair(x, y)) != inked.end();
            EXPECT_EQ(p.Inked(x, y), expected) << "dot (" << x << ", " << y << ")";
        }
    // Column 10 still falls inside the line's second byte, among the padding bits, so the limit
    // has to be the width in dots and not the bytes of the line.
    EXPECT_THROW(p.Sample(10, 0), std::out_of_range);
    EXPECT_THROW(p.Sample(0, 2), std::out_of_range);
}

TEST(RasterStream, Version2BigEndianDecodesRepeatedLinesAndRuns) {
    // Eight grey dots a line, 8 bits each (0 black, 255 white), three lines.
    Header h(true);
    h.Layout(8, 3, 8, 8, 8, 18, 1);
    // In each group the first byte is the number of extra copies of the line. Then a byte n up to
    // 127 repeats the next dot n + 1 times, and one from 129 up announces 257 - n dots as they
    // are: 0xfe gives 3, 0xf9 gives 8. The first line adds up as 3 + 3 + 2 = 8 dots.
    const std::string lines = Bytes({
        0x01,                                  // this line twice:
        0x02, 0xff,                            // three white dots,
        0xfe, 0x00, 0x80, 0x40,                // three as they are,
        0x01, 0xff,                            // two white.
        0x00,                                  // Then once:
        0xf9, 1,    2,    3,    4, 5, 6, 7, 8, // eight as they are.
    });
    const std::vector<RasterPage> pages = ReadRasterStream("RaS2" + h.Bytes() + lines);
    ASSERT_EQ(pages.size(), 1u);
    const RasterPage& p = pages[0];
    const std::vector<std::uint8_t> expected = {0xff, 0xff, 0xff, 0x00, 0x80, 0x40, 0xff, 0xff, //
                                                0xff, 0xff, 0xff, 0x00, 0x80, 0x40, 0xff, 0xff, //
                                                1,    2,    3,    4,    5,    6,    7,    8};
    EXPECT_EQ(p.bitmap, expected);
    EXPECT_EQ(p.Sample(4, 1), 0x80u);
    EXPECT_DOUBLE_EQ(p.Ink(3, 0), 1.0) << "sGray counts light: 0 is full ink";
    EXPECT_DOUBLE_EQ(p.Ink(0, 0), 0.0);
    // The two dots in column 7 hold 0xff and 8: pure white is no ink, and anything darker counts
    // as inked.
    EXPECT_FALSE(p.Inked(7, 1));
    EXPECT_TRUE(p.Inked(7, 2));
}

TEST(RasterStream, Version2DecodesTheDescriptionsOwnExample) {
    // The 8 by 8 sRGB picture that CUPS's description of the format codes
    // in 89 bytes: white, yellow, blue, green and red dots of 24 bits.
    Header h(false);
    h.Layout(8, 8, 8, 24, 24, 19, 3);
    // Counts here are in dots of three bytes, not in bytes: 0x02 0xFF 0xFF 0x00 is three yellow
    // dots, and 0xFE is followed by nine bytes for three dots.
    const std::string lines = Bytes({
        0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x02, 0xFF, 0xFF, 0x00, 0x03, 0xFF, 0xFF, 0xFF, // W YYY WWWW
        0x00, 0xFE, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00,             // YBY
        0x02, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF,       // WWW G W
        0x00, 0x01, 0xFF, 0xFF, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0xFF, 0x00, // YY WWW GGG
        0x00, 0x02, 0xFF, 0xFF, 0x00, 0x02, 0xFF, 0xFF, 0xFF,                         // YYY WWW
        0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF,                               // G W
        0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x02, 0xFF, 0xFF, 0x00, 0x03, 0xFF, 0xFF, 0xFF, // W YYY WWWW
        0x00, 0x07, 0xFF, 0xFF, 0xFF,                                                 // WWWWWWWW
        0x01, 0x07, 0xFF, 0x00, 0x00, // RRRRRRRR twice
    });
    // Guards the table above: a byte dropped or added while editing it fails here rather than as a
    // puzzling decoding error.
    ASSERT_EQ(lines.size(), 89u);
    const std::vector<RasterPage> pages = ReadRasterStream("2SaR" + h.Bytes() + lines);
    ASSERT_EQ(pages.size(), 1u);

    const char* picture[8] = {"WYYYWWWW", "YBYWWWGW", "YYWWWGGG", "YYYWWWGW",
                              "WYYYWWWW", "WWWWWWWW", "RRRRRRRR", "RRRRRRRR"};
    std::vector<std::uint8_t> expected;
    for (const char* line : picture)
        for (const char* c = line; *c; ++c) {
            // Any letter other than W, Y, B or G comes out red, so a new colour in `picture` needs
            // a branch of its own.
            const std::vector<std::uint8_t> rgb =
                *c == 'W'   ? std::vector<std::uint8_t>{0xff, 0xff, 0xff}
                : *c == 'Y' ? std::vector<std::uint8_t>{0xff, 0xff, 0x00}
                : *c == 'B' ? std::vector<std::uint8_t>{0x00, 0x00, 0xff}
                : *c == 'G' ? std::vector<std::uint8_t>{0x00, 0xff, 0x00}
                            : std::vector<std::uint8_t>{0xff, 0x00, 0x00};
            expected.insert(expected.end(), rgb.begin(), rgb.end());
        }
    EXPECT_EQ(pages[0].bitmap, expected);
    // The type matters: std::out_of_range is a logic_error, so a mere bounds failure would not
    // satisfy this check.
    EXPECT_THROW(pages[0].Sample(0, 0), std::runtime_error) << "three colours a dot";
}

TEST(RasterStream, PagesFollowOneAnother) {
    Header first(false);
    first.Layout(8, 1, 1, 1, 1, 3, 1);
    Header second(false);
    second.Layout(16, 2, 1, 1, 2, 3, 1);
    // The sync word stands only once, at the start. The second header follows the first page's
    // single byte directly, so the reader must work out from height and bytes per line where it
    // begins. The pages differ in size, so a header carried over would be noticed.
    const std::vector<RasterPage> pages = ReadRasterStream("3SaR" + first.Bytes() + Bytes({0x01}) +
                                                           second.Bytes() + Bytes({0, 0, 0, 0x01}));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].Inked(7, 0));
    EXPECT_EQ(pages[1].width, 16u);
    EXPECT_TRUE(pages[1].Inked(15, 1));
    EXPECT_FALSE(pages[1].Inked(7, 1));
}

struct BadStream {
    const char* name;
    std::string bytes;
};

TEST(RasterStream, RefusesWhatIsNoStreamOfTheseVersions) {
    Header h(true);
    h.Layout(8, 2, 8, 8, 8, 3, 1);
    Header narrow(true);
    // Nine dots of 8 bits need nine bytes, but the header declares eight a line.
    narrow.Layout(9, 1, 8, 8, 8, 3, 1);
    // `h` describes two lines of eight bytes. So 15 bytes are one short; run byte 0x08 means nine
    // dots on a line of eight; 0x80 is neither a repeat (up to 127) nor a count of plain dots
    // (from 129); line count 0x02 means three lines on a page of two; and 0x00 0x07 0x00 codes one
    // whole line and leaves the second out.
    const std::vector<BadStream> cases = {
        {"version 1", "RaSt" + h.Bytes()},
        {"no sync word", "PDF-"},
        {"too short for a sync word", "RaS"},
        {"header cut short", "RaS3" + h.Bytes().substr(0, 1000)},
        {"bitmap cut short", "RaS3" + h.Bytes() + std::string(15, '\0')},
        {"line wider than its bytes", "RaS3" + narrow.Bytes() + std::string(8, '\0')},
        {"run past the line's end", "RaS2" + h.Bytes() + Bytes({0x01, 0x08, 0x00})},
        {"run byte 128", "RaS2" + h.Bytes() + Bytes({0x01, 0x80, 0x00})},
        {"line repeated past the page", "RaS2" + h.Bytes() + Bytes({0x02, 0x07, 0x00})},
        {"coded lines cut short", "RaS2" + h.Bytes() + Bytes({0x00, 0x07, 0x00})},
    };
    for (const BadStream& c : cases)
        EXPECT_THROW(ReadRasterStream(c.bytes), std::runtime_error) << c.name;
}

#ifdef BRELLOC_HAVE_CUPSIMAGE
// The write callback for cupsRasterOpenIO, with the target string as `context`. It appends by
// length because the data holds zero bytes, and returns the full count to report that everything
// was taken.
ssize_t AppendTo(void* context, unsigned char* buffer, size_t bytes) {
    static_cast<std::string*>(context)->append(reinterpret_cast<char*>(buffer), bytes);
    return static_cast<ssize_t>(bytes);
}

TEST(RasterStream, ReadsWhatCupsWritesCodedAndUncoded) {
    // A 1-bit and an 8-bit page with long runs, short runs, lines repeated
    // and lines as they come, as CUPS's writer codes them.
    for (const cups_mode_t mode : {CUPS_RASTER_WRITE, CUPS_RASTER_WRITE_COMPRESSED}) {
        std::string stream;
        // The writer keeps the address of `stream`, so the string must outlive it. Each mode gets
        // its own string, and both pages go through the one writer.
        cups_raster_t* raster = cupsRasterOpenIO(AppendTo, &stream, mode);
        ASSERT_NE(raster, nullptr);
        std::vector<std::vector<std::uint8_t>> bitmaps;
        for (unsigned bits : {1u, 8u}) {
            cups_page_header2_t header{};
            header.HWResolution[0] = header.HWResolution[1] = 300;
            header.cupsWidth = 1000;
            header.cupsHeight = 300;
            header.cupsBitsPerColor = header.cupsBitsPerPixel = bits;
            // Rounded up to whole bytes: 125 at one bit a dot, 1000 at eight.
            header.cupsBytesPerLine = (1000 * bits + 7) / 8;
            header.cupsColorSpace = CUPS_CSPACE_K;
            header.cupsNumColors = 1;
            ASSERT_TRUE(cupsRasterWriteHeader2(raster, &header));
            std::vector<std::uint8_t> bitmap;
            std::vector<unsigned char> line(header.cupsBytesPerLine);
            for (unsigned y = 0; y < header.cupsHeight; ++y) {
                for (std::size_t i = 0; i < line.size(); ++i)
                    line[i] = static_cast<unsigned char>(y / 7 % 2 ? (i * 31 + y) % 256
                                                                   : (i / 50 % 2 ? 0xff : 0x00));
                ASSERT_EQ(cupsRasterWritePixels(raster, line.data(), header.cupsBytesPerLine),
                          header.cupsBytesPerLine);
                bitmap.insert(bitmap.end(), line.begin(), line.end());
            }
            // Kept in the order written, so that `bitmaps[i]` belongs to `pages[i]` below.
            bitmaps.push_back(bitmap);
        }
        cupsRasterClose(raster);

        const std::vector<RasterPage> pages = ReadRasterStream(stream);
        ASSERT_EQ(pages.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(pages[i].width, 1000u);
            EXPECT_EQ(pages[i].height, 300u);
            EXPECT_EQ(pages[i].bitmap, bitmaps[i]) << "mode " << mode << ", page " << i;
        }
    }
}
#endif

} // namespace
