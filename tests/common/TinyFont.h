/*
 * Builds a font description as text, one glyph line per letter and then the space, and writes it
 * next to a blank page image.
 */
#pragma once

#include <string>

#include "common/TempAssets.h"
#include "engine/Texture2D.h"

// Writes the built-in font "Tiny": each of `letters` 4 by 6 advancing 5, a
// space advancing 3, on one blank 8 by 8 page.
inline void WriteTinyFont(TempAssets& assets, const std::string& letters) {
    std::string glyphs;
    int x = 0;
    for (const char letter : letters) {
        glyphs += "char id=" + std::to_string(static_cast<int>(letter)) + " x=" + std::to_string(x) +
                  " y=0 width=4 height=6 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
        // Glyphs lie side by side, 4 apart: "ab" gives id=97 at x=0 and id=98 at x=4.
        x += 4;
    }
    glyphs += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15\n";
    // The count includes the space added after the loop: two letters give "chars count=3".
    assets.Write("Resources/Vromi/Fonts/Tiny.txt",
                 "info face=\"Tiny\" size=8 padding=0,0,0,0 spacing=0,0\n"
                 "common lineHeight=8 scaleW=64 scaleH=8 base=6 packed=0\n"
                 "page id=0 file=\"Tiny_0.png\"\nchars count=" +
                     std::to_string(letters.size() + 1) + "\n" + glyphs + "kernings count=0\n");
    const auto png = engine::Texture2D(8, 8, engine::TextureFormat::Alpha8, false).EncodeToPNG();
    assets.Write("Resources/Vromi/Fonts/Tiny_0.png", std::string(png.begin(), png.end()));
}
