#!/usr/bin/env python3
"""Loopback HTTP server for the helper's start-up tests.

Serves on 127.0.0.1 (one thread per request) at a port chosen free at start and writes "<port> <closed port> <pid>"
to the state file (nobody listens on the closed port). Every request path is appended to
"<state file>.requests". Ends after --idle seconds without a request, after --lifetime
seconds in all, or after --max-requests requests. "/stall" is a page that never comes: its
request is held open, unanswered, until the server ends.
"""
import argparse
import os
import socket
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

COUNTER = "document.write('今天访问：12&nbsp;累计访问：3456&nbsp;');".encode("gbk")


def release_page(version):
    return (f"<html><body><a href='/f/1'>岚澈造梦西游辅助V{version}.zip</a>"
            "</body></html>").encode("utf-8")


PAGES = {
    "/count/count.asp": COUNTER,
    "/current": release_page("1.3.5"),
    "/newer": release_page("1.4"),
    "/CNZZcsfz.html": b"<html><body>stats</body></html>",
}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = urlsplit(self.path).path
        with open(self.server.request_log, "a") as log:
            log.write(self.path + "\n")
        if path == "/stall":
            self.server.ending.wait()
            return
        body = PAGES.get(path)
        self.send_response(200 if body is not None else 404)
        body = body if body is not None else b"not here"
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("state_file")
    parser.add_argument("--idle", type=float, default=300.0)
    parser.add_argument("--lifetime", type=float, default=900.0)
    parser.add_argument("--max-requests", type=int, default=500)
    args = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.ending = threading.Event()
    server.timeout = 1.0
    server.request_log = args.state_file + ".requests"
    open(server.request_log, "w").close()
    closed = free_port()
    temp = args.state_file + ".tmp"
    with open(temp, "w") as f:
        f.write(f"{server.server_address[1]} {closed} {os.getpid()}\n")
    os.replace(temp, args.state_file)

    served, start = 0, time.monotonic()
    last = start
    while served < args.max_requests:
        before = os.path.getsize(server.request_log)
        server.handle_request()
        now = time.monotonic()
        if os.path.getsize(server.request_log) != before:
            served, last = served + 1, now
        if now - last > args.idle or now - start > args.lifetime:
            break
    server.ending.set()
    server.server_close()


if __name__ == "__main__":
    main()
