#pragma once
// Reads CUPS raster streams (application/vnd.cups-raster), as a raster
// printer's driver receives them from CUPS's filters, so that tests can look
// at the dots that would reach the paper.
//
// A stream is a 32-bit sync word and its pages, each a 1796-byte page header
// and the page's bitmap. The sync word tells the version and the byte order
// of every integer that follows: "RaS3" (version 3, lines stored as they
// are) and "RaS2" (version 2, lines run-length coded), each written as the
// writer's machine stores it, so "3SaR" and "2SaR" are the same versions
// from a little-endian writer.
//
// The bitmap covers the page's imaging box only, not the whole sheet: its
// dot (0, 0) is the box's top-left corner, Margins[0] points from the sheet's
// left edge and PageSize[1] - ImagingBBox[3] points below its top edge.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct RasterPage {
    // The page header, as written (lengths in points, sizes in dots).
    unsigned resolutionX = 0; // HWResolution, dots per inch
    unsigned resolutionY = 0;
    unsigned imagingBBox[4] = {}; // ImagingBoundingBox: left, bottom, right, top
    unsigned margins[2] = {};     // Margins: left, bottom
    unsigned pageSize[2] = {};    // PageSize: width, length
    unsigned width = 0;           // cupsWidth
    unsigned height = 0;          // cupsHeight
    unsigned bitsPerColor = 0;    // cupsBitsPerColor
    unsigned bitsPerPixel = 0;    // cupsBitsPerPixel
    unsigned bytesPerLine = 0;    // cupsBytesPerLine
    unsigned colorOrder = 0;      // cupsColorOrder: 0 chunky, 1 banded, 2 planar
    unsigned colorSpace = 0;      // cupsColorSpace: 0 gray, 3 black, 18 sGray, ...
    unsigned numColors = 0;       // cupsNumColors
    float cupsPageSize[2] = {};   // the same lengths as fractions of points
    float cupsImagingBBox[4] = {};
    bool bigEndian = true; // the writer's byte order, that of 16-bit samples too

    // The lines of the bitmap, top to bottom, cupsBytesPerLine bytes each.
    std::vector<std::uint8_t> bitmap;

    // The sample of dot (x, y) of a one-colour page, as stored: 0 to
    // 2^cupsBitsPerColor - 1. Throws std::out_of_range off the bitmap.
    unsigned Sample(unsigned x, unsigned y) const;
    // How much ink dot (x, y) gets, 0 (none) to 1 (full), whichever way the
    // page's colour space counts: black (3) counts ink, gray (0) and sGray
    // (18) count light. Throws std::runtime_error for other colour spaces.
    double Ink(unsigned x, unsigned y) const;
    bool Inked(unsigned x, unsigned y) const { return Ink(x, y) > 0; }
};

// Every page of the stream, in order. Throws std::runtime_error for an
// unknown sync word, a page cut short, or a run that overflows its line.
std::vector<RasterPage> ReadRasterStream(const std::string& bytes);

} // namespace testing_support
