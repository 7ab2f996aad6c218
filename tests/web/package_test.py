#!/usr/bin/python3
"""The browser build's site as scripts/web/package.py lays it out: the same inputs give the
same bytes, the page names the hashed files, and the service worker keeps every file and
changes its version with any of them, the page's own included."""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import uuid

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACKAGE = os.path.join(ROOT, "scripts", "web", "package.py")
WEB = os.path.join(ROOT, "app", "web")
FIXED = "00000000-0000-4000-8000-000000000000"


class PackageTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.web = os.path.join(self.tmp.name, "web")
        shutil.copytree(WEB, self.web)

    def tearDown(self):
        self.tmp.cleanup()

    def program(self, name, data=b"content", package_id=None):
        """A stand-in for emscripten's output: the loader carries a random package id."""
        build = os.path.join(self.tmp.name, name)
        os.makedirs(build)
        ident = package_id or str(uuid.uuid4())
        with open(os.path.join(build, "blockhole.js"), "w") as f:
            f.write('var m={"files":[],"remote_package_size":7,"package_uuid":"%s"};' % ident)
        with open(os.path.join(build, "blockhole.wasm"), "wb") as f:
            f.write(b"\0asm" + b"\1" * 4096)
        with open(os.path.join(build, "blockhole.data"), "wb") as f:
            f.write(data * 512)
        return build

    def package(self, build, name):
        out = os.path.join(self.tmp.name, name)
        subprocess.run([sys.executable, PACKAGE, build, self.web, out], check=True,
                       stdout=subprocess.DEVNULL)
        return out

    @staticmethod
    def files(site):
        found = []
        for folder, _, names in os.walk(site):
            for n in names:
                found.append(os.path.relpath(os.path.join(folder, n), site))
        return sorted(found)

    def read(self, site, name):
        with open(os.path.join(site, name), encoding="utf-8") as f:
            return f.read()

    def version(self, site):
        return re.search(r"const VERSION = '([0-9a-f]+)'", self.read(site, "sw.js")).group(1)

    def test_same_sources_give_the_same_bytes(self):
        # Two links of the same program differ only in emscripten's random package id.
        a = self.package(self.program("build-a"), "site-a")
        b = self.package(self.program("build-b"), "site-b")
        self.assertEqual(self.files(a), self.files(b))
        _, mismatch, errors = filecmp.cmpfiles(a, b, self.files(a), shallow=False)
        self.assertEqual(mismatch + errors, [])

    @staticmethod
    def program_js(site):
        return next(n for n in os.listdir(site) if re.fullmatch(r"blockhole\.[0-9a-f]{12}\.js", n))

    def test_page_names_the_hashed_files_and_the_worker_keeps_them_all(self):
        site = self.package(self.program("build"), "site")
        page = self.read(site, "index.html")
        self.assertNotIn("@blockhole.", page)
        hashed = [n for n in os.listdir(site) if re.fullmatch(r"blockhole\.[0-9a-f]{12}\.\w+", n)]
        self.assertEqual(sorted(os.path.splitext(n)[1] for n in hashed), [".data", ".js", ".wasm"])
        for name in hashed:
            self.assertIn("'" + name + "'", page)
        worker = self.read(site, "sw.js")
        self.assertNotIn("@BH_WEB_", worker)
        kept = set(re.findall(r"^  '([^']+)'", worker, re.M))
        served = {n for n in self.files(site) if not n.endswith((".gz", ".br")) and n != "sw.js"}
        self.assertEqual(kept, served | {"./"})
        # Every icon and screenshot the manifest names is served.
        manifest = self.read(site, "manifest.webmanifest")
        for src in re.findall(r'"src": "([^"]+)"', manifest):
            self.assertIn(src, served)

    def test_compressed_copies_unpack_to_the_file(self):
        import gzip
        site = self.package(self.program("build"), "site")
        for name in self.files(site):
            if name.endswith(".gz"):
                with self.subTest(name):
                    with gzip.open(os.path.join(site, name)) as z, \
                            open(os.path.join(site, name[:-3]), "rb") as f:
                        self.assertEqual(z.read(), f.read())
        if shutil.which("brotli"):
            self.assertIn("index.html.br", self.files(site))

    def test_any_change_is_a_new_version(self):
        base = self.package(self.program("build", package_id=FIXED), "base")
        content = self.package(self.program("build-data", data=b"other", package_id=FIXED),
                               "content")
        self.assertNotEqual(self.version(base), self.version(content))
        self.assertNotEqual(set(self.files(base)), set(self.files(content)))  # a new data name
        # The page alone: same program files, new version.
        with open(os.path.join(self.web, "index.html"), "a", encoding="utf-8") as f:
            f.write("<!-- edited -->\n")
        page = self.package(self.program("build-page", package_id=FIXED), "page")
        self.assertNotEqual(self.version(base), self.version(page))
        self.assertEqual(self.program_js(base), self.program_js(page))


if __name__ == "__main__":
    unittest.main()
