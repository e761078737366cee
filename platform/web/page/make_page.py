#!/usr/bin/python3
"""Writes the web folder around the compiled game: the page, the icons, the manifest and the
service worker; and the page of one file, the game and its fonts inside it, that plays when
opened straight from the disk."""

import argparse
import base64
import hashlib
import json
import os
import struct
import zlib


def png(size, argb):
    """A picture of size × size pixels from rows of little-endian 0xAARRGGBB words."""
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            (pixel,) = struct.unpack_from('<I', argb, 4 * (y * size + x))
            rows += bytes(((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, pixel >> 24))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) \
        + chunk(b'IEND', b'')


def read(path, mode='rb'):
    with open(path, mode) as f:
        return f.read()


def write(path, data):
    with open(path, 'wb' if isinstance(data, bytes) else 'w', encoding=None if isinstance(data, bytes) else 'utf-8') as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--source', required=True, help='the folder of the page templates')
    parser.add_argument('--out', required=True, help='the web folder, holding kubocvet.js and .wasm')
    parser.add_argument('--icons', required=True, help='the folder of the icons as words')
    parser.add_argument('--sizes', required=True, help='icon sizes, comma-separated')
    parser.add_argument('--fonts', nargs=2, required=True, help='the regular and the bold face, woff2')
    parser.add_argument('--single-js', help='the game with its wasm inside')
    parser.add_argument('--single', help='the page of one file to write')
    parser.add_argument('--script', default='kubocvet.js', help='the game\'s script, written into the page')
    args = parser.parse_args()

    sizes = [int(s) for s in args.sizes.split(',')]
    files = []
    for size in sizes:
        name = 'kubocvet-%d.png' % size
        write(os.path.join(args.out, name), png(size, read(os.path.join(args.icons, 'kubocvet-%d.argb' % size))))
        files.append(name)

    fonts = []
    for font in args.fonts:
        name = os.path.basename(font)
        write(os.path.join(args.out, name), read(font))
        fonts.append(name)
    files += fonts

    manifest = {
        'name': 'Кубоцвет',
        'short_name': 'Кубоцвет',
        'description': 'Цветные фигуры падают в колодец; пять квадратиков одного цвета в линию дают очки.',
        'lang': 'ru',
        'start_url': './',
        'scope': './',
        'display': 'standalone',
        'background_color': '#efefef',
        'theme_color': '#efefef',
        'icons': [{'src': 'kubocvet-%d.png' % s, 'sizes': '%dx%d' % (s, s), 'type': 'image/png'}
                  for s in sizes if s >= 48],
    }
    write(os.path.join(args.out, 'manifest.webmanifest'), json.dumps(manifest, ensure_ascii=False, indent=1) + '\n')
    files.append('manifest.webmanifest')

    template = read(os.path.join(args.source, 'index.html'), 'r')
    # The service worker is registered only where there is one to have: over http, not from
    # the disk; and once the game's first frame is on the screen, since installing it fetches
    # every file again and would hold that frame back. A page that never paints, loaded in a
    # hidden tab, registers it a while after it has loaded.
    script = ('<script>\n'
              "if ('serviceWorker' in navigator && location.protocol.startsWith('http')) (function () {\n"
              "    var Register = function () { Register = function () {}; navigator.serviceWorker.register('sw.js'); };\n"
              "    try {\n"
              "        new PerformanceObserver(function (Entries, Observer) {\n"
              "            if (Entries.getEntriesByName('first-contentful-paint').length > 0) {\n"
              "                Observer.disconnect();\n"
              "                Register();\n"
              "            }\n"
              "        }).observe({type: 'paint', buffered: true});\n"
              "    } catch (Unknown) {}\n"
              "    addEventListener('load', function () { setTimeout(function () { Register(); }, 2000); });\n"
              "})();\n</script>")
    # The wasm is asked for at once, beside the fonts, not once the page is read: the hints come
    # first in the head. The game's script is in the page, so it starts the wasm as soon as the
    # page is read, with no request of its own to wait for.
    wasm = os.path.splitext(args.script)[0] + '.wasm'
    links = '\n'.join(['<link rel="preload" href="%s" as="fetch" type="application/wasm" crossorigin>' % wasm] +
                      ['<link rel="preload" href="%s" as="font" type="font/woff2" crossorigin>' % f for f in fonts])
    game_script = '<script>\n' + read(os.path.join(args.out, args.script), 'r').replace('</script', '<\\/script') + '\n</script>\n'
    page = (template.replace('@FONT_LINKS@', links).replace('@FONT_REGULAR@', fonts[0])
            .replace('@FONT_BOLD@', fonts[1]).replace('@SCRIPT@', game_script + script))
    write(os.path.join(args.out, 'index.html'), page)

    game = [wasm]
    files = ['./', 'index.html'] + game + files
    digest = hashlib.sha256()
    for name in files[1:]:
        digest.update(read(os.path.join(args.out, name)) if name != 'index.html' else page.encode())
    worker = (read(os.path.join(args.source, 'sw.js'), 'r').replace('@CACHE@', 'kubocvet-' + digest.hexdigest()[:16])
              .replace('@FILES@', json.dumps(files)))
    write(os.path.join(args.out, 'sw.js'), worker)

    if not args.single:
        return
    # One file: the fonts as data, the game's script, its wasm inside, written into the page.
    def data(path, kind):
        return 'data:%s;base64,%s' % (kind, base64.b64encode(read(path)).decode())
    inline = read(args.single_js, 'r').replace('</script', '<\\/script')
    single = (template.replace('@FONT_LINKS@\n', '')
              .replace('<link rel="manifest" href="manifest.webmanifest">\n', '')
              .replace('<link rel="icon" type="image/png" sizes="32x32" href="kubocvet-32.png">\n',
                       '<link rel="icon" type="image/png" sizes="32x32" href="%s">\n'
                       % data(os.path.join(args.out, 'kubocvet-32.png'), 'image/png'))
              .replace('<link rel="apple-touch-icon" href="kubocvet-192.png">\n', '')
              .replace('@FONT_REGULAR@', data(args.fonts[0], 'font/woff2'))
              .replace('@FONT_BOLD@', data(args.fonts[1], 'font/woff2'))
              .replace('@SCRIPT@', '<script>\n' + inline + '\n</script>'))
    write(args.single, single)


if __name__ == '__main__':
    main()
