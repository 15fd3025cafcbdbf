#!/usr/bin/python3
# Cuts the fallback faces the browser version ships down to the characters a Japanese game shows
# that the main face (M PLUS 1) lacks: a fallback face is only asked for those, so the rest of it
# would be downloaded for nothing (the desktop build finds the whole faces through fontconfig).
# Run at build time with Debian's python3-fonttools:
#   /usr/bin/python3 web/subset-fonts.py OUT_DIR MAIN.otf CJK_REGULAR.ttc CJK_BOLD.ttc SYMBOLS.ttf
# writes OUT_DIR/FallbackCJK-Regular.otf, OUT_DIR/FallbackCJK-Bold.otf and OUT_DIR/FallbackSymbols.ttf.
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def jis_x_0208():
    """Every character of JIS X 0208 (both levels of kanji, kana, symbols), as the EUC-JP codec maps them."""
    characters = set()
    for row in range(1, 95):
        for cell in range(1, 95):
            try:
                characters.add(ord(bytes([0xA0 + row, 0xA0 + cell]).decode("euc_jp")))
            except UnicodeDecodeError:
                pass  # a code point the standard leaves empty
    return characters


def ranges(*pairs):
    return {code for first, last in pairs for code in range(first, last + 1)}


# What the CJK face draws for M PLUS 1: kana, kanji, full-width forms, punctuation and symbols.
CJK = jis_x_0208() | ranges(
    (0x0020, 0x024F),  # Latin with its accented letters
    (0x0300, 0x036F),  # combining accents
    (0x2000, 0x206F),  # general punctuation
    (0x2070, 0x2BFF),  # super- and subscripts, letterlike symbols, arrows, maths, shapes, symbols, dingbats
    (0x3000, 0x30FF),  # CJK punctuation, hiragana, katakana
    (0x31F0, 0x31FF),  # small katakana
    (0x3200, 0x33FF),  # enclosed and squared CJK
    (0xFE30, 0xFE4F),  # vertical and CJK compatibility forms
    (0xFF00, 0xFFEF),  # full-width and half-width forms
)

# What the symbol face draws after both: symbols and the emoji, in black and white.
SYMBOLS = ranges(
    (0x2000, 0x2BFF),
    (0x3297, 0x3299),
    (0xFE0E, 0xFE0F),
    (0x1F000, 0x1FAFF),
)


def covered(file, font_number=0):
    """The code points a font has glyphs for."""
    return set(TTFont(file, fontNumber=font_number, lazy=True).getBestCmap())


def cut(source, target, characters, font_number=0):
    options = subset.Options()
    options.font_number = font_number
    options.layout_features = ["*"]
    options.name_IDs = ["*"]  # the family name and the licence stay in the file
    options.notdef_outline = True
    options.hinting = False
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(characters))
    subsetter.subset(font)
    subset.save_font(font, target, options)


def main():
    if len(sys.argv) != 6:
        sys.exit("usage: subset-fonts.py OUT_DIR MAIN CJK_REGULAR CJK_BOLD SYMBOLS")
    out, main_face, regular, bold, symbols = sys.argv[1:]
    main_has = covered(main_face)
    # The combining accents stay: a letter with one is drawn whole by the face that has both.
    accents = ranges((0x0300, 0x036F))
    cjk = (CJK - main_has) | (CJK & accents) | ranges((0x0020, 0x007E))
    cut(regular, out + "/FallbackCJK-Regular.otf", cjk)
    cut(bold, out + "/FallbackCJK-Bold.otf", cjk)
    cut(symbols, out + "/FallbackSymbols.ttf", SYMBOLS - main_has - covered(regular))


if __name__ == "__main__":
    main()
