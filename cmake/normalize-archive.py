"""Rewrites a .tar.gz or .zip made by cpack so that its bytes depend on the
files it holds and nothing else: entries sorted by name, owned by 0:0, mode
0755 for executables and directories and 0644 for the rest, every time set
to SOURCE_DATE_EPOCH (0 when it is not set), and no time or name in the gzip
header. cpack lists files in the order the file system returns them, and
records the owner and group of whoever builds.

    python3 normalize-archive.py PACKAGE...
"""

import gzip
import io
import os
import sys
import tarfile
import time
import zipfile


def mode_of(mode, is_dir):
    return 0o755 if is_dir or mode & 0o100 else 0o644


def normalize_tar_gz(path, epoch):
    with tarfile.open(path, "r:gz") as source:
        entries = []
        for member in sorted(source.getmembers(), key=lambda m: m.name):
            data = source.extractfile(member).read() if member.isfile() else None
            entries.append((member, data))
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.PAX_FORMAT) as target:
        for member, data in entries:
            info = tarfile.TarInfo(member.name)
            info.type = member.type
            info.linkname = member.linkname
            info.mode = mode_of(member.mode, member.isdir())
            info.uid = info.gid = 0
            info.uname = info.gname = ""
            info.mtime = epoch
            info.size = len(data) if data is not None else 0
            target.addfile(info, io.BytesIO(data) if data is not None else None)
    with open(path, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0, compresslevel=9) as compressed:
            compressed.write(buffer.getvalue())


def normalize_zip(path, epoch):
    # A zip holds local times from 1980 on, to the even second.
    date_time = time.gmtime(max(epoch, 315532800))[:6]
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info)) for info in sorted(source.infolist(), key=lambda i: i.filename)]
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as target:
        for info, data in entries:
            new = zipfile.ZipInfo(info.filename, date_time)
            new.create_system = 3  # Unix, so that the mode below is read
            unix_mode = info.external_attr >> 16
            new.external_attr = ((0o40000 if info.is_dir() else 0o100000) | mode_of(unix_mode, info.is_dir())) << 16
            new.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(new, data, compresslevel=9)
    with open(path, "wb") as raw:
        raw.write(buffer.getvalue())


def main(paths):
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    for path in paths:
        if path.endswith(".tar.gz"):
            normalize_tar_gz(path, epoch)
        elif path.endswith(".zip"):
            normalize_zip(path, epoch)
        else:
            sys.exit(f"{path}: neither .tar.gz nor .zip")


if __name__ == "__main__":
    main(sys.argv[1:])
