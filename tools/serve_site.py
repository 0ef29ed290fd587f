#!/usr/bin/env python3
"""Serves the game's site folder over HTTP, the way a web host would.

    python3 tools/serve_site.py SITE [--host 127.0.0.1] [--port 8080] [--quiet] [--record FILE]
                                     [--log FILE] [--hold PATH=SECONDS]...

Text, code and pictures go out gzip-compressed to a browser that accepts it; every file has
its proper type (WebAssembly, the manifest, the fonts); the browser keeps nothing without
asking again, so a new build is seen at once, and a file it has already is not sent again
(the service worker keeps the offline copy). The first line printed is the address to open
on this machine (127.0.0.1 when every address of it is served). Port 0 takes any free port.
--record appends a line "path bytes" to FILE for every body sent, as it went over the
network (compressed or not), for measurements. --log appends a line "METHOD path status" to
FILE for every request answered, for tests; --hold answers every request for PATH (such as
/tickrow.deferred.wasm) SECONDS late, as a slow network would, for tests. Only the standard
library.
"""

import argparse
import gzip
import http.server
import os
import sys
import time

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
    protocol_version = "HTTP/1.1"  # kept-alive connections, as a web host has them
    quiet = False
    record = None  # the file every body sent is noted in
    log = None  # the file every request answered is noted in
    held = {}  # path -> the seconds its requests wait
    compressed = {}  # path -> (modification time, gzip bytes)

    @property
    def asked(self):
        """The path asked for, without its query."""
        return self.path.split("?")[0]

    def note(self, size):
        if self.record and self.command == "GET":
            with open(self.record, "a") as record:
                record.write(f"{self.asked} {size}\n")

    def do_GET(self):
        wait = self.held.get(self.asked)
        if wait:
            time.sleep(wait)
        super().do_GET()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.asked.endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1]
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not os.path.isfile(path) or extension in UNCOMPRESSED or not accepts:
            body = super().send_head()
            if body is not None and hasattr(body, "fileno"):
                self.note(os.fstat(body.fileno()).st_size)
            return body
        status = os.stat(path)
        modified = status.st_mtime
        # A browser that has the file already is told so, and gets no body again.
        tag = f'"{status.st_mtime_ns:x}-{status.st_size:x}"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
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
        self.send_header("ETag", tag)
        self.end_headers()
        self.note(len(body))
        return _Body(body)

    def log_request(self, code="-", size="-"):
        if self.log:
            with open(self.log, "a") as log:
                log.write(f"{self.command} {self.asked} {getattr(code, 'value', code)}\n")
        super().log_request(code, size)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class _Server(http.server.ThreadingHTTPServer):
    """A browser that goes away in the middle of a request (a tab closed, a page left) is no
    fault of the site's: only other errors are printed."""

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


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
    parser.add_argument("--record")
    parser.add_argument("--log")
    parser.add_argument("--hold", action="append", default=[], metavar="PATH=SECONDS")
    options = parser.parse_args()

    SiteHandler.quiet = options.quiet
    SiteHandler.record = options.record
    SiteHandler.log = options.log
    for hold in options.hold:
        path, _, seconds = hold.rpartition("=")
        SiteHandler.held[path] = float(seconds)
    handler = lambda *args, **kwargs: SiteHandler(*args, directory=options.site, **kwargs)
    try:
        server = _Server((options.host, options.port), handler)
    except OSError as error:  # the port taken, most often by a server still running
        print(f"{sys.argv[0]}: cannot serve at {options.host}:{options.port}: {error.strerror}",
              file=sys.stderr)
        return 1
    # Served on every address of the machine: this machine's own is the one to open here.
    shown = "127.0.0.1" if options.host in ("", "0.0.0.0") else options.host
    print(f"http://{shown}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
