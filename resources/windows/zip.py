#!/usr/bin/env python3
"""Packs files into a zip archive that depends on nothing but their contents, names and order.

    zip.py ARCHIVE EPOCH FOLDER FILE...

Each FILE goes into FOLDER/ in the archive under its own base name, in the order given, dated
EPOCH (seconds since 1970, in UTC) and readable by all: no time, owner or other extra field of
the build machine gets in, which general archivers add from the file system.
"""
import os
import sys
import time
import zipfile


def main(archive, epoch, folder, *files):
    date = time.gmtime(int(epoch))[:6]
    # Zip's dates begin in 1980.
    date = max(date, (1980, 1, 1, 0, 0, 0))
    with zipfile.ZipFile(archive + ".part", "w") as out:
        for path in files:
            entry = zipfile.ZipInfo(folder + "/" + os.path.basename(path), date)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3           # Unix, so that the mode below is read as one
            entry.external_attr = 0o100644 << 16
            with open(path, "rb") as data:
                out.writestr(entry, data.read(), compresslevel=9)
    os.replace(archive + ".part", archive)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
