#!/usr/bin/python3
"""Serves the browser build (build-web/site/) as a web host should: the pre-compressed copy
a browser accepts (brotli, then gzip) with its Content-Encoding, year-long cache lives for
the files whose names carry their hash, revalidation (ETag) for the rest, and the right
types (wasm streams only as application/wasm). Binds first, then prints the address; a
port that is taken is said plainly.

    serve.py [--port N] [--root DIR] [--log FILE] [--quiet]

--log appends one JSON line per response (path, status, encoding, bytes sent with the
headers), which the browser test sums into its transfer figure.
"""
import argparse
import errno
import hashlib
import http.server
import json
import os
import re
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
YEAR = "public, max-age=31536000, immutable"


def accepted(header):
    """The codings an Accept-Encoding header takes (q=0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if not fields[0]:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if q > 0:
            taken.add(fields[0].lower())
    return taken


class Site:
    def __init__(self, root, log):
        self.root = os.path.realpath(root)
        self.log = log
        self.lock = threading.Lock()
        self.etags = {}  # path -> (mtime, size, tag)

    def resolve(self, url_path):
        """The file for a request path, or None (outside the root, or not a file)."""
        path = url_path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if full != self.root and not full.startswith(self.root + os.sep):
            return None
        return full if os.path.isfile(full) else None

    def etag(self, path):
        st = os.stat(path)
        with self.lock:
            known = self.etags.get(path)
            if known and known[0] == st.st_mtime_ns and known[1] == st.st_size:
                return known[2]
        with open(path, "rb") as f:
            tag = '"' + hashlib.sha256(f.read()).hexdigest()[:20] + '"'
        with self.lock:
            self.etags[path] = (st.st_mtime_ns, st.st_size, tag)
        return tag

    def record(self, entry):
        if not self.log:
            return
        with self.lock, open(self.log, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")


def handler_for(site, quiet):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "blockhole-serve"
        sys_version = ""

        def log_message(self, fmt, *args):
            if not quiet:
                sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

        def do_HEAD(self):
            self.answer(body=False)

        def do_GET(self):
            self.answer(body=True)

        def answer(self, body):
            path = site.resolve(self.path)
            if path is None:
                self.plain(404, b"not found\n", body)
                return
            ext = os.path.splitext(path)[1]
            sent_path = path
            encoding = None
            if ext in (".js", ".wasm", ".data", ".html", ".webmanifest"):
                taken = accepted(self.headers.get("Accept-Encoding"))
                for coding, suffix in (("br", ".br"), ("gzip", ".gz")):
                    if coding in taken and os.path.isfile(path + suffix):
                        sent_path, encoding = path + suffix, coding
                        break
            tag = site.etag(sent_path)
            name = os.path.relpath(path, site.root)
            headers = {
                "Content-Type": TYPES.get(ext, "application/octet-stream"),
                "Cache-Control": YEAR if HASHED.search(name) else "no-cache",
                "ETag": tag,
                "Vary": "Accept-Encoding",
                "X-Content-Type-Options": "nosniff",
            }
            if encoding:
                headers["Content-Encoding"] = encoding
            if self.headers.get("If-None-Match") == tag:
                self.send(304, headers, b"", False, name, encoding)
                return
            with open(sent_path, "rb") as f:
                data = f.read()
            headers["Content-Length"] = str(len(data))
            self.send(200, headers, data, body, name, encoding)

        def plain(self, status, data, body):
            headers = {"Content-Type": "text/plain; charset=utf-8",
                       "Content-Length": str(len(data)), "Cache-Control": "no-cache"}
            self.send(status, headers, data, body, self.path, None)

        def send(self, status, headers, data, body, name, encoding):
            self.send_response(status)
            for k, v in headers.items():
                self.send_header(k, v)
            self.end_headers()
            head = sum(len(k) + len(v) + 4 for k, v in headers.items()) + 40
            if body and data:
                self.wfile.write(data)
            site.record({"path": name, "status": status, "encoding": encoding,
                         "bytes": head + (len(data) if body else 0)})

    return Handler


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=int(os.environ.get("PORT", "8080")))
    parser.add_argument("--root", default=os.path.join(here, "..", "..", "build-web", "site"))
    parser.add_argument("--log", default="")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        sys.exit(f"serve.py: no page in {os.path.normpath(args.root)} (run scripts/web/build.sh)")
    site = Site(args.root, args.log)
    http.server.ThreadingHTTPServer.daemon_threads = True
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port),
                                                 handler_for(site, args.quiet))
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            sys.exit(f"serve.py: port {args.port} on 127.0.0.1 is taken by another program; "
                     f"pick another with PORT=N (for example PORT={args.port + 1} ./play --web)")
        sys.exit(f"serve.py: cannot listen on 127.0.0.1:{args.port}: {e.strerror}")
    port = server.server_address[1]
    print(f"Blockhole in the browser: http://127.0.0.1:{port}/", flush=True)
    if not args.quiet:
        print(f"  the bot on stage 1: http://127.0.0.1:{port}/?autoplay=1&stage=1", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
