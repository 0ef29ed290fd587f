#!/usr/bin/env python3
"""Serves the game's site folder over HTTP, the way a web host would.

    python3 tools/serve_site.py SITE [--host 127.0.0.1] [--port 8080] [--quiet]

Text, code and pictures go out gzip-compressed to a browser that accepts it; every file has
its proper type (WebAssembly, the manifest, the fonts); nothing may be kept by the browser
without asking again, so a new build is seen at once (the service worker keeps the offline
copy). The first line printed is the address being served. Port 0 takes any free port.
Only the standard library.
"""

import argparse
import gzip
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".wav": "audio/wav",
    ".woff2": "font/woff2",
    ".txt": "text/plain; charset=utf-8",
}
# Already compressed, or not worth it.
UNCOMPRESSED = {".png", ".woff2"}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    quiet = False
    compressed = {}  # path -> (modification time, gzip bytes)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not os.path.isfile(path) or extension in UNCOMPRESSED or not accepts:
            return super().send_head()
        modified = os.stat(path).st_mtime
        cached = self.compressed.get(path)
        if not cached or cached[0] != modified:
            with open(path, "rb") as file:
                cached = (modified, gzip.compress(file.read(), compresslevel=9, mtime=0))
            self.compressed[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class _Body:
    """What send_head returns for copyfile to read from."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true")
    options = parser.parse_args()

    SiteHandler.quiet = options.quiet
    handler = lambda *args, **kwargs: SiteHandler(*args, directory=options.site, **kwargs)
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    print(f"http://{options.host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
