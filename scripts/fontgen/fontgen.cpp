// Rasterises a TrueType font into the UI's bitmap font: one grey-alpha page
// and its text description (glyph boxes, offsets, advances, ASCII kerning).
// Not part of the build; the shipped font in assets/Resources/Vromi/Fonts was
// made from Debian's fonts-dejavu-core with:
//   g++ -O2 -std=c++20 fontgen.cpp $(pkg-config --cflags --libs freetype2 libpng) -o fontgen
//   ./fontgen /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf assets/Resources/Vromi/Fonts Default 32 512 512
// (packages libfreetype-dev and libpng-dev). The font's licence ships beside it.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <cstdio>
#include <string>
#include <vector>
#include <fstream>
#include <algorithm>

// One packed glyph: its code point, its box on the page, the offsets from the pen and from the top
// of the line, and the advance, all in whole pixels.
struct G { int id, x, y, w, h, xo, yo, adv; };

int main(int argc, char** argv) {
    if (argc != 7) {
        fprintf(stderr, "usage: fontgen FONT.ttf OUT_DIR NAME PIXELS PAGE_WIDTH PAGE_HEIGHT\n");
        return 2;
    }
    const char* ttf = argv[1]; const std::string outDir = argv[2]; const std::string name = argv[3];
    const int px = std::stoi(argv[4]); const int W = std::stoi(argv[5]), H = std::stoi(argv[6]);
    FT_Library lib; FT_Init_FreeType(&lib);
    FT_Face face; if (FT_New_Face(lib, ttf, 0, &face)) { fprintf(stderr, "face\n"); return 1; }
    // A width of 0 tells FreeType to use the same size as the height.
    FT_Set_Pixel_Sizes(face, 0, px);
    // FreeType gives these metrics in 26.6 fixed point, 64 units to the pixel, so the shift drops
    // the fraction: 1900 >> 6 = 29.
    const int ascender = (int)(face->size->metrics.ascender >> 6);
    const int lineHeight = (int)(face->size->metrics.height >> 6);
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c) codes.push_back(c);
    for (int c = 160; c <= 255; ++c) codes.push_back(c);
    for (int c = 0x152; c <= 0x153; ++c) codes.push_back(c);
    for (int c = 0x401; c <= 0x451; ++c) codes.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122}) codes.push_back(c);
    // One coverage byte per pixel, row by row; it becomes the alpha channel when the PNG is
    // written.
    std::vector<unsigned char> page(W * H, 0);
    std::vector<G> glyphs;
    int penX = 1, penY = 1, rowH = 0;
    for (int c : codes) {
        FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 means the font has no glyph for this code, so the code is left out instead of
        // getting the font's placeholder box.
        if (index == 0) continue;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot s = face->glyph;
        const int w = s->bitmap.width, h = s->bitmap.rows;
        // Glyphs fill rows from left to right with a one-pixel gap, so that filtering does not
        // pick up a neighbour. On a 512-wide page with penX at 500, a 12-wide glyph needs 500 + 12
        // + 1 = 513 and starts a new row, placed below the tallest glyph of the row before.
        if (penX + w + 1 > W) { penX = 1; penY += rowH + 1; rowH = 0; }
        if (penY + h + 1 > H) { fprintf(stderr, "page full at %d\n", c); return 1; }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) page[(penY + y) * W + penX + x] = s->bitmap.buffer[y * s->bitmap.pitch + x];
        // A glyph without pixels, such as the space, gets position 0 but stays listed for its
        // advance. bitmap_top counts up from the baseline, while yoffset counts down from the top
        // of the line: ascender 30 and top 24 give 6.
        glyphs.push_back({c, w ? penX : 0, h ? penY : 0, w, h, s->bitmap_left, ascender - s->bitmap_top, (int)(s->advance.x >> 6)});
        if (w) { penX += w + 1; rowH = std::max(rowH, h); }
    }
    std::vector<std::string> kern;
    if (FT_HAS_KERNING(face))
        for (const G& a : glyphs) for (const G& b : glyphs) { if (a.id > 126 || b.id > 126) continue;
            FT_Vector k; FT_Get_Kerning(face, FT_Get_Char_Index(face, a.id), FT_Get_Char_Index(face, b.id), FT_KERNING_DEFAULT, &k);
            // Also 26.6 fixed point: -64 becomes -1. Pairs that come to zero pixels are not
            // written.
            const int amount = (int)(k.x >> 6);
            if (amount != 0) kern.push_back("kerning first=" + std::to_string(a.id) + " second=" + std::to_string(b.id) + " amount=" + std::to_string(amount));
        }
    std::string family = face->family_name; family.erase(std::remove(family.begin(), family.end(), ' '), family.end());
    std::ofstream d(outDir + "/" + name + ".txt");
    d << "info face=\"" << family << "\" size=" << px << " padding=0,0,0,0 spacing=1,1\n";
    // The base is the same ascender the glyph offsets were computed from; changing one without the
    // other would shift the text vertically.
    d << "common lineHeight=" << lineHeight << " scaleW=" << W << " scaleH=" << H << " base=" << ascender << " packed=0\n";
    d << "page id=0 file=\"" << name << "_0.png\"\n";
    d << "chars count=" << glyphs.size() << "\n";
    for (const G& g : glyphs)
        d << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h << " xoffset=" << g.xo
          << " yoffset=" << g.yo << " xadvance=" << g.adv << " page=0 chnl=15\n";
    d << "kernings count=" << kern.size() << "\n";
    for (auto& k : kern) d << k << "\n";
    FILE* f = fopen((outDir + "/" + name + "_0.png").c_str(), "wb");
    if (f == nullptr) { fprintf(stderr, "cannot write the page\n"); return 1; }
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    png_init_io(p, f);
    png_set_IHDR(p, info, W, H, 8, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(p, 9);
    png_write_info(p, info);
    std::vector<unsigned char> row(W * 2);
    // Each pixel takes two bytes, hence the row of W * 2: the grey is always white and the
    // coverage goes into alpha, so coverage 128 becomes 255, 128.
    for (int y = 0; y < H; ++y) { for (int x = 0; x < W; ++x) { row[2*x] = 255; row[2*x+1] = page[y*W+x]; } png_write_row(p, row.data()); }
    png_write_end(p, nullptr); fclose(f);
    fprintf(stderr, "%zu glyphs, %zu kerning pairs, last row y=%d\n", glyphs.size(), kern.size(), penY + rowH);
}
