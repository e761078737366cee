#!/usr/bin/env python3
"""Windows files read back on the build machine, without Windows:

    windows_files.py version EXE          the version record, one NAME=VALUE a line: the fixed
                                          part as FileVersion#/ProductVersion#, the strings by name
    windows_files.py icon EXE ICO         checks that the first icon group of EXE is the .ico's
    windows_files.py shortcut LNK         the shell link's target and fields, NAME=VALUE a line
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16


class Failure(Exception):
    pass


class Executable:
    """The resources of a PE file: {type: {name: {language: bytes}}}."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = data = f.read()
        if data[:2] != b"MZ":
            raise Failure(f"{path}: not an executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise Failure(f"{path}: no PE header")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva, _ = struct.unpack_from("<II", data, directories + 2 * 8)
        self.sections = []
        for i in range(sections):
            v_size, v_addr, raw_size, raw_ptr = struct.unpack_from("<IIII", data, optional + optional_size + 40 * i + 8)
            self.sections.append((v_addr, max(v_size, raw_size), raw_ptr))
        self.resources = self.directory(self.offset(self.resource_rva), 0) if self.resource_rva else {}

    def offset(self, rva):
        for v_addr, size, raw in self.sections:
            if v_addr <= rva < v_addr + size:
                return raw + rva - v_addr
        raise Failure(f"address {rva:#x} lies in no section")

    def directory(self, at, depth):
        root = self.offset(self.resource_rva)
        named, numbered = struct.unpack_from("<HH", self.data, at + 12)
        entries = {}
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
            if name & 0x80000000:
                length = struct.unpack_from("<H", self.data, root + (name & 0x7FFFFFFF))[0]
                start = root + (name & 0x7FFFFFFF) + 2
                name = self.data[start:start + 2 * length].decode("utf-16-le")
            if target & 0x80000000:
                entries[name] = self.directory(root + (target & 0x7FFFFFFF), depth + 1)
            else:
                rva, size = struct.unpack_from("<II", self.data, root + target)
                start = self.offset(rva)
                entries[name] = self.data[start:start + size]
        return entries

    def first(self, kind):
        names = self.resources.get(kind)
        if not names:
            raise Failure(f"no resource of type {kind}")
        languages = names[sorted(names, key=str)[0]]
        return languages[sorted(languages)[0]]


def version_record(block):
    """Walks VS_VERSIONINFO: yields (path, value) for the fixed part and every string."""
    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        end_key = at + 6
        while block[end_key:end_key + 2] != b"\0\0":
            end_key += 2
        key = block[at + 6:end_key].decode("utf-16-le")
        value_at = (end_key + 2 + 3) & ~3
        value_size = value_length * 2 if kind == 1 else value_length
        value = block[value_at:value_at + value_size]
        children, child = [], (value_at + value_size + 3) & ~3
        while child < at + length:
            sub, sub_length = node(child)
            children.append(sub)
            child = (child + sub_length + 3) & ~3
        return (key, kind, value, children), length

    (key, _, fixed, children), _ = node(0)
    if key != "VS_VERSION_INFO":
        raise Failure(f"the version record starts with {key!r}")
    if fixed:
        signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
        if signature != 0xFEEF04BD:
            raise Failure("the version record's fixed part has no signature")
        dotted = lambda ms, ls: f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
        yield "FileVersion#", dotted(file_ms, file_ls)
        yield "ProductVersion#", dotted(product_ms, product_ls)
    for name, _, _, tables in children:
        if name != "StringFileInfo":
            continue
        for table, _, _, strings in tables:
            yield "Language#", table
            for string, _, value, _ in strings:
                yield string, value.decode("utf-16-le").rstrip("\0")


def check_icon(exe_path, ico_path):
    """Every image of the executable's first icon group is one of the .ico file's images."""
    exe = Executable(exe_path)
    with open(ico_path, "rb") as f:
        ico = f.read()
    _, _, count = struct.unpack_from("<HHH", ico, 0)
    images = set()
    for i in range(count):
        size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
        images.add(ico[offset:offset + size])
    group = exe.first(RT_GROUP_ICON)
    _, _, entries = struct.unpack_from("<HHH", group, 0)
    icons = exe.resources.get(RT_ICON, {})
    for i in range(entries):
        icon_id = struct.unpack_from("<H", group, 6 + 14 * i + 12)[0]
        languages = icons.get(icon_id)
        if not languages:
            raise Failure(f"icon group names icon {icon_id}, which is missing")
        image = next(iter(languages.values()))
        if image not in images:
            raise Failure(f"icon {icon_id} ({len(image)} bytes) is none of the images of {ico_path}")
    if entries != count:
        raise Failure(f"the icon group has {entries} images, the .ico {count}")
    return entries


def shortcut(path):
    """The fields of a shell link (.lnk) that tell where it leads."""
    with open(path, "rb") as f:
        data = f.read()
    if struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise Failure(f"{path}: not a shell link")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & 0x1:                     # an item list of the target
        at += 2 + struct.unpack_from("<H", data, at)[0]
    fields = {}
    if flags & 0x2:                     # where the target lies
        size, header, _, _, local = struct.unpack_from("<5I", data, at)
        if local:
            end = data.index(b"\0", at + local)
            # In the code page of the system that wrote it: what it cannot write is lost.
            fields["LocalBasePath"] = data[at + local:end].decode("latin-1")
        if header >= 0x24:
            local_unicode = struct.unpack_from("<I", data, at + 28)[0]
            if local_unicode:
                start = at + local_unicode
                end = start
                while data[end:end + 2] != b"\0\0":
                    end += 2
                fields["LocalBasePath"] = data[start:end].decode("utf-16-le")
        at += size
    unicode = flags & 0x80
    for bit, name in ((0x4, "Name"), (0x8, "RelativePath"), (0x10, "WorkingDir"),
                      (0x20, "Arguments"), (0x40, "IconLocation")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            width = 2 if unicode else 1
            text = data[at + 2:at + 2 + width * count]
            # Some writers count the terminating zero as well.
            fields[name] = text.decode("utf-16-le" if unicode else "latin-1").rstrip("\0")
            at += 2 + width * count
    fields["IconIndex"] = str(struct.unpack_from("<i", data, 56)[0])
    return fields


def main(argv):
    try:
        if len(argv) == 2 and argv[0] == "version":
            for name, value in version_record(Executable(argv[1]).first(RT_VERSION)):
                print(f"{name}={value}")
        elif len(argv) == 3 and argv[0] == "icon":
            print(f"icon: {check_icon(argv[1], argv[2])} images, all from {argv[2]}")
        elif len(argv) == 2 and argv[0] == "shortcut":
            for name, value in shortcut(argv[1]).items():
                print(f"{name}={value}")
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (Failure, struct.error, OSError, ValueError) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
