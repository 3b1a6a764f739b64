/*
 * Draws text as filled squares from a table of 3 × 5 bit patterns, one rectangle for each '1'.
 * draw and width share a pitch of four cells per character, three for the glyph and one for the
 * gap, so a change to one needs the other changed too.
 */
#include "nxkit/platform/host/BlockLetters.h"

#include "nxkit/ui/GLDrawing.h"

#include <cctype>
#include <cstdint>

namespace {

struct Glyph {
    char character = 0;
    /// Five rows of three columns, top row first.
    const char* rows = nullptr;
};

// Read in threes, 'L' is 100 100 100 100 111: a left column with a bottom bar. Each string needs
// 15 characters, as draw indexes that many.
constexpr Glyph kGlyphs[] = {
    {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"}, {'D', "110101101101110"},
    {'E', "111100110100111"}, {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
    {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"}, {'L', "100100100100111"},
    {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"}, {'P', "110101110100100"},
    {'Q', "010101101110011"}, {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
    {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"}, {'X', "101101010101101"},
    {'Y', "101101010010010"}, {'Z', "111001010100111"}, {'0', "111101101101111"}, {'1', "010110010010111"},
    {'2', "110001010100111"}, {'3', "110001010001110"}, {'4', "101101111001001"}, {'5', "111100110001110"},
    {'6', "011100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
    {'/', "001001010100100"}, {'_', "000000000000111"}, {'-', "000000111000000"}, {'.', "000000000000010"},
};

const char* rowsOf(char c)
{
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == upper)
            return glyph.rows;
    }
    return nullptr;
}

} // namespace

namespace BlockLetters {

void draw(const std::string& text, float x, float y, float cell, const RGBAColor& color)
{
    for (size_t n = 0; n < text.size(); ++n) {
        const char* rows = rowsOf(text[n]);
        // The position comes from n, so a skipped character still leaves its blank; a UTF-8
        // character of two bytes leaves two.
        if (!rows)
            continue;
        const float left = x + static_cast<float>(n) * 4.0f * cell;
        for (int32_t bit = 0; bit < 15; ++bit) {
            if (rows[bit] == '1')
                drawFilledRect(left + static_cast<float>(bit % 3) * cell, y + static_cast<float>(bit / 3) * cell, cell,
                    cell, color);
        }
    }
}

float width(const std::string& text, float cell)
{
    // Two characters with a cell of 2 give (2 * 4 - 1) * 2 = 14; without the empty case, no text
    // would give minus one cell.
    return text.empty() ? 0.0f : (static_cast<float>(text.size()) * 4.0f - 1.0f) * cell;
}

} // namespace BlockLetters
