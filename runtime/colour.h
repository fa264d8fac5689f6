#pragma once
// Colour attributes and xBase colour strings.
//
// An attribute is the PC text-mode byte: the low nibble is the foreground
// (bit 3 = bright), the high nibble the background (bit 7 = bright
// background, which the PC shows as blink in its default mode).
//
// A colour string such as "N/W,GR+/B+,,,W/B" names five colour pairs in
// order: standard, enhanced, border, background, unselected. Each pair is
// "foreground/background" built from the letters N (black) B (blue)
// G (green) BG (cyan) R (red) RB (magenta) GR (brown/yellow) W (white),
// with "+" = bright and "*" = blink (bit 7); "U" underline (shown as blue on
// black), "I" inverse (black on white), "X" blank (black on black). Numbers
// 0-15 are accepted in place of letters. Letters are case-insensitive and
// blanks around them ignored. An empty pair keeps the previous value; a
// pair with only a foreground has a black background. Characters that mean
// nothing are ignored, as the xBase runtimes do. The empty string restores
// the default colours "W/N,N/W,N/N,N/N,N/W".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace xb {

using Attr = std::uint8_t;

constexpr Attr makeAttr(int fg, int bg) {
    return static_cast<Attr>((fg & 0x0F) | ((bg & 0x0F) << 4));
}

// The five colour pairs of a colour string.
enum class ColourSlot { Standard = 0, Enhanced = 1, Border = 2, Background = 3, Unselected = 4 };

class ColourSet {
public:
    // The default colours: "W/N,N/W,N/N,N/N,N/W".
    ColourSet();

    // Applies a colour string on top of the current colours (empty parts keep
    // their value; the empty string restores the defaults).
    void apply(std::string_view colourString);
    // The whole set as a canonical colour string, e.g. "N/W,GR+/B+,N/N,N/N,W/B".
    std::string toString() const;

    Attr operator[](ColourSlot slot) const { return attrs_[static_cast<int>(slot)]; }
    Attr standard() const { return (*this)[ColourSlot::Standard]; }
    Attr enhanced() const { return (*this)[ColourSlot::Enhanced]; }

    bool operator==(const ColourSet&) const = default;

private:
    std::array<Attr, 5> attrs_{};
};

// Parses one pair ("GR+/B+"); returns false (leaving `out` alone) when the
// text is empty or names no colour at all.
bool parseColourPair(std::string_view pair, Attr& out);
// The canonical text of an attribute ("GR+/B+").
std::string colourPairName(Attr attr);

// What a monochrome display shows for an attribute: black on black stays
// blank, a coloured background becomes inverse (black on white, bright kept
// as bright), otherwise white or bright white on black. Blink is kept.
Attr monochromeAttr(Attr attr);

}  // namespace xb
