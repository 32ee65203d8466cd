#!/usr/bin/env python3
"""A local HTTPS server for the web tests, on 127.0.0.1 and a free port.

Serves the files of ROOT, and:
  /slow         answers after 5 s (longer than the tests' time-outs)
  /sized/N      N bytes, announced by Content-Length
  /stream/N     N bytes without a length (the connection's end closes the answer)
  /to-http      a redirect to a plain http address
Writes the port to PORTFILE once it listens; ends by itself after LIFETIME seconds.
usage: https_server.py ROOT CERT KEY PORTFILE [LIFETIME]
"""
import http.server
import os
import ssl
import sys
import threading
import time

root, cert, key, portfile = sys.argv[1:5]
lifetime = float(sys.argv[5]) if len(sys.argv) > 5 else 120


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def log_message(self, *args):
        pass

    def body(self, size, announce):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if announce:
            self.send_header("Content-Length", str(size))
        else:
            self.close_connection = True
        self.end_headers()
        chunk = b"x" * 65536
        try:
            while size > 0:
                n = min(size, len(chunk))
                self.wfile.write(chunk[:n])
                size -= n
        except OSError:
            pass  # the client gave up, as it should

    def do_GET(self):
        if self.path == "/slow":
            time.sleep(5)
            self.body(2, True)
        elif self.path == "/to-http":
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:9/settings.json")
            self.end_headers()
        elif self.path.startswith("/sized/"):
            self.body(int(self.path[7:]), True)
        elif self.path.startswith("/stream/"):
            self.protocol_version = "HTTP/1.0"
            self.body(int(self.path[8:]), False)
        else:
            super().do_GET()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that refuses the certificate ends its handshake: expected here


server = Server(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
# The handshake happens in the request's thread, so one stuck client cannot stop the others.
server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
threading.Timer(lifetime, lambda: os._exit(0)).start()
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(portfile + ".tmp", portfile)
server.serve_forever()
