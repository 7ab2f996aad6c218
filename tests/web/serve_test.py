#!/usr/bin/python3
"""The browser build's server (scripts/web/serve.py) as a browser meets it: which copy it
sends for each Accept-Encoding, the cache lives and revalidation, the types, paths that leave
the site, and a port that is taken."""
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SERVE = os.path.join(ROOT, "scripts", "web", "serve.py")
HASHED = "blockhole.0123456789ab.wasm"


def start(site, port="0"):
    proc = subprocess.Popen([sys.executable, SERVE, "--port", port, "--root", site, "--quiet"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    line = proc.stdout.readline()
    return proc, line


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        files = {
            "index.html": b"<!doctype html>page",
            "index.html.gz": b"gz-page",
            HASHED: b"\0asm-plain",
            HASHED + ".gz": b"gz-wasm",
            HASHED + ".br": b"br-wasm",
            "icons/icon-192.png": b"png",
        }
        for name, data in files.items():
            path = os.path.join(cls.site.name, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        # A file beside the site that no request may reach.
        with open(os.path.join(os.path.dirname(cls.site.name), "outside-the-site.txt"), "w") as f:
            f.write("secret")
        cls.proc, line = start(cls.site.name)
        cls.port = int(line.rsplit(":", 1)[1].strip().strip("/"))

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        cls.proc.wait(10)
        cls.proc.stdout.close()
        cls.proc.stderr.close()
        os.remove(os.path.join(os.path.dirname(cls.site.name), "outside-the-site.txt"))
        cls.site.cleanup()

    def get(self, path, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        conn.request("GET", path, headers=headers or {})
        r = conn.getresponse()
        body = r.read()
        conn.close()
        return r, body

    def test_sends_the_copy_the_browser_accepts(self):
        cases = [
            ("br and gzip", "gzip, deflate, br", "br", b"br-wasm"),
            ("gzip only", "gzip, deflate", "gzip", b"gz-wasm"),
            ("br refused by q=0", "br;q=0, gzip", "gzip", b"gz-wasm"),
            ("nothing", "", None, b"\0asm-plain"),
            ("identity", "identity", None, b"\0asm-plain"),
        ]
        for name, accept, encoding, body in cases:
            with self.subTest(name):
                r, got = self.get("/" + HASHED, {"Accept-Encoding": accept})
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Content-Encoding"), encoding)
                self.assertEqual(got, body)
                self.assertEqual(r.getheader("Content-Type"), "application/wasm")
                self.assertEqual(r.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(int(r.getheader("Content-Length")), len(body))

    def test_hashed_names_live_a_year_the_rest_revalidates(self):
        cases = [
            ("/" + HASHED, "public, max-age=31536000, immutable"),
            ("/", "no-cache"),
            ("/index.html", "no-cache"),
            ("/icons/icon-192.png", "no-cache"),
        ]
        for path, cache in cases:
            with self.subTest(path):
                r, _ = self.get(path)
                self.assertEqual(r.status, 200)
                self.assertEqual(r.getheader("Cache-Control"), cache)

    def test_a_known_copy_is_answered_with_304(self):
        r, _ = self.get("/index.html", {"Accept-Encoding": "gzip"})
        tag = r.getheader("ETag")
        self.assertTrue(tag)
        again, body = self.get("/index.html", {"Accept-Encoding": "gzip", "If-None-Match": tag})
        self.assertEqual(again.status, 304)
        self.assertEqual(body, b"")
        # The plain copy is another representation, with its own tag.
        plain, _ = self.get("/index.html", {"If-None-Match": tag})
        self.assertEqual(plain.status, 200)

    def test_paths_outside_the_site_or_missing_are_not_found(self):
        for path in ["/../outside-the-site.txt", "/%2e%2e/outside-the-site.txt",
                     "/icons/../../outside-the-site.txt", "/no-such-file.js", "/icons/"]:
            with self.subTest(path):
                r, body = self.get(path)
                self.assertEqual(r.status, 404)
                self.assertNotIn(b"secret", body)

    def test_a_taken_port_is_said_plainly(self):
        taken = socket.socket()
        taken.bind(("127.0.0.1", 0))
        taken.listen(1)
        try:
            proc, first = start(self.site.name, str(taken.getsockname()[1]))
            _, err = proc.communicate(timeout=10)
            proc.stdout.close()
            self.assertNotEqual(proc.returncode, 0)
            self.assertEqual(first, "")  # no address printed for a server that is not there
            self.assertIn("is taken", err)
            self.assertIn("PORT=", err)
            self.assertNotIn("Traceback", err)
        finally:
            taken.close()


if __name__ == "__main__":
    unittest.main()
