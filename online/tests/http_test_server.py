#!/usr/bin/env python3
"""Loopback HTTP server for the page-fetch tests.

Serves on 127.0.0.1 at a port chosen free at start and writes "<port> <closed port> <pid>"
to the state file (the closed port was free a moment ago and nobody listens there). Ends
on GET /quit, after --idle seconds without a request, or after --max-requests requests.
"""
import argparse
import os
import socket
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

GBK_COUNTER = "document.write('今天访问：7&nbsp;累计访问：1234&nbsp;');".encode("gbk")
UTF8_DOWNLOAD = ("<html><body><a href='/f/1'>岚澈造梦西游辅助V1.4.zip</a>"
                 "<a href='/f/2'>岚澈造梦西游辅助V1.3.5.zip</a></body></html>").encode("utf-8")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def raw_request(self, body):
        return (self.requestline + "\r\n" + "".join(f"{k}: {v}\r\n" for k, v in self.headers.items())
                + "\r\n").encode("latin-1") + body

    def reply(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        path = urlsplit(self.path).path
        query = parse_qs(urlsplit(self.path).query)
        echo = self.raw_request(body)
        if path == "/quit":
            self.reply(200, b"bye")
            self.server.quit = True
        elif path == "/redirect":
            self.reply(302, b"moved", [("Location", query.get("to", ["/"])[0]),
                                       ("Set-Cookie", "moved=1; path=/")])
        elif path == "/cookies":
            self.reply(200, echo, [("Set-Cookie", "a=3; path=/"),
                                   ("Set-Cookie", "b=deleted; expires=Thu, 01 Jan 1970 00:00:00 GMT"),
                                   ("Set-Cookie", "c=5; HttpOnly")])
        elif path == "/zero":
            self.reply(200, b"before\x00after")
        elif path == "/bigheaders":
            self.reply(200, b"big", [(f"X-Filler-{i}", "f" * 100) for i in range(60)]
                       + [("Set-Cookie", "late=1; path=/")])
        elif path == "/count/count.asp":
            self.reply(200, GBK_COUNTER, [("Content-Type", "text/html; charset=gb2312")])
        elif path == "/download":
            self.reply(200, UTF8_DOWNLOAD, [("Content-Type", "text/html; charset=utf-8")])
        else:
            self.reply(200, echo)

    do_GET = answer
    do_POST = answer


class Server(ThreadingHTTPServer):
    daemon_threads = True
    timeout = 1.0
    quit = False
    served = 0

    def process_request(self, request, client_address):
        self.served += 1
        super().process_request(request, client_address)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("state_file")
    parser.add_argument("--idle", type=float, default=120.0)
    parser.add_argument("--max-requests", type=int, default=1000)
    args = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    closed = free_port()
    temp = args.state_file + ".tmp"
    with open(temp, "w") as f:
        f.write(f"{server.server_address[1]} {closed} {os.getpid()}\n")
    os.replace(temp, args.state_file)

    last_served, last_time = 0, time.monotonic()
    while not server.quit and server.served < args.max_requests:
        server.handle_request()
        if server.served != last_served:
            last_served, last_time = server.served, time.monotonic()
        elif time.monotonic() - last_time > args.idle:
            break
    server.server_close()


if __name__ == "__main__":
    main()
