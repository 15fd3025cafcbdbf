#!/usr/bin/python3
# Cuts the faces the browser version ships, at build time, with Debian's python3-fonttools:
#  - the game's face, M PLUS 1 in its two weights, down to the characters the game's own texts
#    use (every character of the given text files: the sources and the data folder, the text
#    catalogues among them) and what it formats (printable ASCII, Latin-1), and the few of those
#    characters M PLUS 1 has no glyph for (～, ＼, ／, →) from the CJK face: the page downloads
#    these before the title;
#  - the rest of M PLUS 1, and the fallback faces cut down to what M PLUS 1 lacks: only what a
#    player types (a name) can need them, so the page fetches each on its first use.
# The desktop build finds the whole faces through fontconfig.
#   /usr/bin/python3 web/subset-fonts.py OUT_DIR MAIN.otf MAIN_BOLD.otf CJK_REGULAR.ttc CJK_BOLD.ttc SYMBOLS.ttf TEXT...
# TEXT is a text file or a folder of them (.cpp, .h, .json, .csv, .txt; a "licenses" folder is
# skipped). Writes into OUT_DIR:
#   Mplus1-Medium.otf, Mplus1-ExtraBold.otf              the game's characters (first download)
#   FallbackGame-Regular.otf, FallbackGame-Bold.otf      the game's characters M PLUS 1 lacks (first download)
#   lazy/Mplus1Rest-Medium.otf, lazy/Mplus1Rest-ExtraBold.otf   the rest of M PLUS 1
#   lazy/FallbackCJK-Regular.otf, lazy/FallbackCJK-Bold.otf     what M PLUS 1 lacks, from Noto Sans CJK
#   lazy/FallbackSymbols.ttf                             symbols and emoji, from Symbola
#   game-characters.txt                                  the characters of the first two, for the record
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_SUFFIXES = (".cpp", ".h", ".json", ".csv", ".txt")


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

# What the game formats whatever its texts say: numbers, prices, dates and Latin names.
FORMATTED = ranges((0x0020, 0x007E), (0x00A0, 0x00FF))


def text_files(path):
    if os.path.isfile(path):
        yield path
        return
    for folder, folders, files in os.walk(path):
        folders[:] = sorted(name for name in folders if name != "licenses")
        for name in sorted(files):
            if name.endswith(TEXT_SUFFIXES):
                yield os.path.join(folder, name)


def characters_of(paths):
    """Every character in the text files (UTF-8; a file that is not is skipped), controls left out."""
    characters = set()
    for path in paths:
        for file in text_files(path):
            try:
                with open(file, encoding="utf-8") as text:
                    characters |= {ord(c) for c in text.read() if ord(c) >= 0x20}
            except UnicodeDecodeError:
                pass
    return characters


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
    if len(sys.argv) < 8:
        sys.exit("usage: subset-fonts.py OUT_DIR MAIN MAIN_BOLD CJK_REGULAR CJK_BOLD SYMBOLS TEXT...")
    out, main_face, main_bold, regular, bold, symbols = sys.argv[1:7]
    texts = sys.argv[7:]
    os.makedirs(out + "/lazy", exist_ok=True)
    main_has = covered(main_face)

    wanted = characters_of(texts) | FORMATTED
    game = wanted & main_has
    cut(main_face, out + "/Mplus1-Medium.otf", game)
    cut(main_bold, out + "/Mplus1-ExtraBold.otf", game)
    # The game's own characters M PLUS 1 lacks come from the CJK face, as on the desktop, in a
    # face of their own that the page downloads with the main one.
    cjk_has = covered(regular)
    extra = (wanted - main_has) & cjk_has
    unshipped = wanted - main_has - cjk_has
    if unshipped:
        print("subset-fonts: neither M PLUS 1 nor the CJK face draws " +
              " ".join(f"U+{c:04X}" for c in sorted(unshipped)) + "; the symbol face is fetched for them")
    cut(regular, out + "/FallbackGame-Regular.otf", extra | {0x20})
    cut(bold, out + "/FallbackGame-Bold.otf", extra | {0x20})
    # The rest keeps the space and the Latin letters: a run of typed text drawn in it keeps the
    # game face's spacing.
    rest = (main_has - game) | ranges((0x0020, 0x007E))
    cut(main_face, out + "/lazy/Mplus1Rest-Medium.otf", rest)
    cut(main_bold, out + "/lazy/Mplus1Rest-ExtraBold.otf", rest)

    # The combining accents stay: a letter with one is drawn whole by the face that has both.
    accents = ranges((0x0300, 0x036F))
    cjk = (CJK - main_has) | (CJK & accents) | ranges((0x0020, 0x007E))
    cut(regular, out + "/lazy/FallbackCJK-Regular.otf", cjk)
    cut(bold, out + "/lazy/FallbackCJK-Bold.otf", cjk)
    cut(symbols, out + "/lazy/FallbackSymbols.ttf", SYMBOLS - main_has - cjk_has)
    with open(out + "/game-characters.txt", "w", encoding="utf-8") as record:
        record.write("".join(chr(c) for c in sorted(game | extra)) + "\n")


if __name__ == "__main__":
    main()
