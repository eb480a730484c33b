"""A local HTTP server for the HTTP client's tests, bound to 127.0.0.1 on a free port.

Prints the port on its first line, then serves until it is terminated:
  /files/NAME       the file NAME of the folder given as the first argument
  /site/PATH        the file at PATH below that folder (a whole promotion server's tree)
  /fail/ANY         500 for any path below it
  /hang/ANY         accepts and answers nothing for a minute, for any path below it
  /status/N         an empty answer with status N
  /big/N            N bytes, with a Content-Length
  /stream/N         N bytes, without a Content-Length (the end is the closed connection)
  /slow             accepts and answers nothing for a minute
  /redirect         302 to /files/hello.txt
  /redirect-loop    302 to itself
  POST /echo        the request body back, with its Content-Type
  POST /collect     keeps the body; GET /collected answers every kept body, one a line
"""
import http.server
import os
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", content_type="text/plain", length=True, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        parts = self.path.split("/")
        if self.path.startswith("/files/"):
            name = os.path.basename(self.path[len("/files/"):])
            path = os.path.join(FOLDER, name)
            if not os.path.isfile(path):
                return self.answer(404, b"no such file")
            with open(path, "rb") as f:
                return self.answer(200, f.read(), "application/octet-stream")
        if self.path.startswith("/site/"):
            relative = os.path.normpath(self.path[len("/site/"):].split("?")[0])
            path = os.path.join(FOLDER, relative)
            if relative.startswith("..") or os.path.isabs(relative) or not os.path.isfile(path):
                return self.answer(404, b"no such file")
            with open(path, "rb") as f:
                return self.answer(200, f.read(), "application/octet-stream")
        if self.path.startswith("/fail/"):
            return self.answer(500, b"server error")
        if self.path.startswith("/hang/"):
            time.sleep(60)
            return self.answer(200, b"too late")
        if self.path == "/collected":
            return self.answer(200, b"".join(body + b"\n" for body in COLLECTED))
        if len(parts) == 3 and parts[1] == "status":
            return self.answer(int(parts[2]), b"status page")
        if len(parts) == 3 and parts[1] in ("big", "stream"):
            return self.answer(200, b"x" * int(parts[2]), length=parts[1] == "big")
        if self.path == "/slow":
            time.sleep(60)
            return self.answer(200, b"too late")
        if self.path == "/redirect":
            return self.answer(302, headers=[("Location", "/files/hello.txt")])
        if self.path == "/redirect-loop":
            return self.answer(302, headers=[("Location", "/redirect-loop")])
        return self.answer(404, b"unknown path")

    def do_POST(self):
        if self.path not in ("/echo", "/collect"):
            return self.answer(404)
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path == "/collect":
            COLLECTED.append(body)
        self.answer(200, body, self.headers.get("Content-Type", ""))


FOLDER = sys.argv[1]
COLLECTED = []
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
