#!/usr/bin/python3
"""Lays out the browser build as it is served: build-web/site/ holds the page, the service
worker, the manifest and icons, and the program, its wasm and its packed content under names
that carry a hash of their bytes, each beside a gzip (and, with Debian's brotli, a brotli)
copy that the server sends to browsers that take it.

Hashed names let the server give those files a year-long cache life: a new build is new
names, so nothing stale is ever served from a cache. The service worker's version is a hash
of every file it keeps, so any change, the page's own included, replaces the offline copy.
The same inputs give the same bytes: the content package's id (emscripten draws a random one
for a preload cache this game does not use) is taken from the content's hash, and the
compressed copies carry no time stamp.

    package.py BUILD_DIR WEB_DIR OUT_DIR
"""
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
import uuid

# Files the page serves from the program's build, and the page's own (from app/web).
PROGRAM = ["blockhole.js", "blockhole.wasm", "blockhole.data"]
PAGE = ["index.html", "sw.js", "manifest.webmanifest"]
# Already compressed (PNG) or too small to gain: served as they are.
COMPRESS = (".js", ".wasm", ".data", ".html", ".webmanifest")


def digest(data):
    return hashlib.sha256(data).hexdigest()


def hashed_name(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{digest(data)[:12]}{ext}"


def compress(path, brotli):
    """Writes path.gz and, when the brotli tool is there, path.br; answers their sizes."""
    with open(path, "rb") as f:
        data = f.read()
    sizes = {}
    # mtime=0 and no name: the same input gives the same bytes.
    with open(path + ".gz", "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as z:
            z.write(data)
    sizes["gz"] = os.path.getsize(path + ".gz")
    if brotli:
        subprocess.run([brotli, "--force", "--quality=11", "--output=" + path + ".br", path],
                       check=True)
        sizes["br"] = os.path.getsize(path + ".br")
    return sizes


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    build, web, out = sys.argv[1:4]
    blobs = {}
    for name in PROGRAM:
        with open(os.path.join(build, name), "rb") as f:
            blobs[name] = f.read()
    fixed_id = str(uuid.UUID(bytes=bytes.fromhex(digest(blobs["blockhole.data"])[:32])))
    blobs["blockhole.js"], count = re.subn(rb'"package_uuid":"[0-9a-f-]+"',
                                           b'"package_uuid":"' + fixed_id.encode() + b'"',
                                           blobs["blockhole.js"])
    if count != 1:
        sys.exit("package.py: no content package id in blockhole.js (a new emscripten?)")

    # A clean folder each time: stale hashed names must not linger to be served.
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    served = {}  # name in the site -> bytes
    names = {}
    for name in PROGRAM:
        names[name] = hashed_name(name, blobs[name])
        served[names[name]] = blobs[name]

    for folder in ("icons", "screenshots"):
        src = os.path.join(web, folder)
        if os.path.isdir(src):
            for f in sorted(os.listdir(src)):
                with open(os.path.join(src, f), "rb") as fh:
                    served[f"{folder}/{f}"] = fh.read()
    with open(os.path.join(web, "manifest.webmanifest"), "rb") as f:
        served["manifest.webmanifest"] = f.read()
    with open(os.path.join(web, "index.html"), encoding="utf-8") as f:
        page = f.read()
    for name in PROGRAM:
        page = page.replace("@" + name + "@", names[name])
    if "@blockhole." in page:
        sys.exit("package.py: index.html names a program file this script does not make")
    served["index.html"] = page.encode("utf-8")

    # The worker keeps every file above; its version covers all their bytes.
    kept = sorted(served)
    version = digest(b"".join(n.encode() + b"\0" + digest(served[n]).encode() for n in kept))[:16]
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    listing = ",\n  ".join(f"'{n}'" for n in ["./"] + kept)
    worker = worker.replace("'@BH_WEB_FILES@'", listing).replace("@BH_WEB_VERSION@", version)
    served["sw.js"] = worker.encode("utf-8")

    brotli = shutil.which("brotli")
    report = []
    for name in sorted(served):
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(served[name])
        if name.endswith(COMPRESS):
            sizes = compress(path, brotli)
            report.append(f"{name}: {len(served[name])} bytes, gzip {sizes['gz']}" +
                          (f", brotli {sizes['br']}" if "br" in sizes else ""))
    for line in report:
        print(line)
    print(f"site in {out}, version {version}" + ("" if brotli else " (no brotli tool: gzip only)"))


if __name__ == "__main__":
    main()
