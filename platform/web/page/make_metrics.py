#!/usr/bin/python3
"""Writes what the web back end needs to size a label to its caption without asking the
browser: each character's advance in the page's two faces, and their kerning pairs, in font
units, for the characters the faces hold; and the faces' ascent and descent."""

import argparse

from fontTools.ttLib import TTFont


def pairs(font, glyphs):
    """The kerning of each pair of the face's characters: the pair adjustments of its GPOS."""
    found = {}
    if 'GPOS' not in font:
        return found
    for lookup in font['GPOS'].table.LookupList.Lookup:
        if lookup.LookupType != 2:
            continue
        for table in lookup.SubTable:
            firsts = table.Coverage.glyphs
            if table.Format == 1:
                for first, pair_set in zip(firsts, table.PairSet):
                    for record in pair_set.PairValueRecord:
                        value = getattr(record.Value1, 'XAdvance', 0) if record.Value1 else 0
                        found.setdefault((first, record.SecondGlyph), value)
            else:
                classes1, classes2 = table.ClassDef1.classDefs, table.ClassDef2.classDefs
                for first in firsts:
                    row = table.Class1Record[classes1.get(first, 0)]
                    for second in glyphs:
                        record = row.Class2Record[classes2.get(second, 0)]
                        value = getattr(record.Value1, 'XAdvance', 0) if record.Value1 else 0
                        if value:
                            found.setdefault((first, second), value)
    return found


def face(name, path):
    font = TTFont(path)
    cmap = font.getBestCmap()
    advances = font['hmtx'].metrics
    codes = {}
    for code, glyph in cmap.items():
        codes.setdefault(glyph, []).append(code)
    lines = ['constexpr TAdvance %sAdvances[] = {' % name]
    lines += ['    {0x%04X, %d},' % (code, advances[glyph][0]) for code, glyph in sorted(cmap.items())]
    lines.append('};')
    kerns = sorted((first, second, value) for (a, b), value in pairs(font, set(codes)).items() if value
                   for first in codes.get(a, []) for second in codes.get(b, []))
    lines.append('constexpr TKern %sKerns[] = {' % name)
    lines += ['    {0x%04X, 0x%04X, %d},' % kern for kern in kerns] or ['    {0, 0, 0},']
    lines.append('};')
    return (font['head'].unitsPerEm, font['hhea'].ascent, -font['hhea'].descent), lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--regular', required=True)
    parser.add_argument('--bold', required=True)
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    sizes, regular = face('Regular', args.regular)
    bold_sizes, bold = face('Bold', args.bold)
    assert sizes == bold_sizes
    text = ['// Made at build time from the page\'s fonts: advances and kerning in font units, by code point.',
            'constexpr int UnitsPerEm = %d, Ascent = %d, Descent = %d;' % sizes] + regular + bold
    with open(args.out, 'w', encoding='utf-8') as out:
        out.write('\n'.join(text) + '\n')


if __name__ == '__main__':
    main()
