// The size a picture declares, read without decoding it: a PNG's header, an SVG root element's
// width and height attributes.

#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using engine::Resources;
using engine::Vec2;

namespace {

struct SvgCase {
    const char* mText;
    Vec2 mSize; ///< {0, 0}: no size
};

// Both attributes have to be there, in double quotes, under exactly the names width and height,
// inside a tag that is closed. Order and spaces around the equals sign do not matter, and an
// element whose name merely starts with svg is passed over.
constexpr SvgCase cSvgCases[] = {
    {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">)", {1080, 1920}},
    {"<?xml version=\"1.0\"?>\n<svg\n  height = \"70\"\n  width=\"210.5\" >", {210.5f, 70}},
    {R"(<svgx width="1" height="1"/><svg width="5" height="6">)", {5, 6}},
    {R"(<svg stroke-width="9" width="40" height="30">)", {40, 30}}, // another attribute ending in "width"
    {R"(<svg mywidth="9" width="40" height="30">)", {40, 30}},
    {R"(<svg width='40' height='30'>)", {}},
    {R"(<svg width="40">)", {}},
    {R"(<svg width="." height="2">)", {}},
    {R"(<svg width="40" height="30")", {}}, // never closed
    {"<html></html>", {}},
    {"", {}},
};

class ResourcesTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = mFolder / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    void SetUp() override { std::filesystem::create_directories(mFolder); }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    // Tests of one process share this folder; each SetUp creates it again after the previous
    // TearDown removed it.
    std::filesystem::path mFolder =
        std::filesystem::temp_directory_path() / ("railyard-resources-" + std::to_string(::getpid()));
};

} // namespace

TEST_F(ResourcesTest, AnSvgDeclaresItsSizeOnItsRootElement) {
    int index = 0;
    for (const SvgCase& svg : cSvgCases) {
        // The counter gives each case a file of its own: case0.svg, case1.svg and so on.
        const Vec2 size = Resources::ReadPictureSize(Write("case" + std::to_string(index++) + ".svg", svg.mText));
        EXPECT_EQ(size, svg.mSize) << svg.mText;
    }
}

TEST_F(ResourcesTest, APngDeclaresItsSizeInItsHeader) {
    // The lengths are spelled out because the pieces hold NUL bytes, which would end a plain
    // literal early. Sizes are big-endian: 00 00 01 2c is 256 + 44 = 300, and 00 00 00 96 is 150.
    // The bytes stop after the height, so the size must be read without any picture data.
    const std::string header = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0dIHDR", 8) +
                               std::string("\0\0\x01\x2c", 4) + std::string("\0\0\0\x96", 4);
    EXPECT_EQ(Resources::ReadPictureSize(Write("picture.png", header)), (Vec2{300, 150}));
    // A file that does not exist gives the zero size, like a picture that declares none.
    EXPECT_EQ(Resources::ReadPictureSize(mFolder / "missing.svg"), Vec2{});
}
