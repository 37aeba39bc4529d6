#!/usr/bin/env python3
"""Loopback HTTP server for the main-road test: the usage counter, the download page naming
the release the helper was built as (so the update check lets start-up go on), and the game
page with its swf address. Binds 127.0.0.1 only and ends by itself after --lifetime seconds.

usage: main_road_server.py --port N --version 1.3.5 [--lifetime 180]
Port 0 takes a free one. Prints "ready <port>" once it listens.
"""
import argparse
import time
from http.server import BaseHTTPRequestHandler, HTTPServer
from urllib.parse import urlsplit

COUNTER = "document.write('今天访问：12&nbsp;累计访问：3456&nbsp;');".encode("gbk")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = urlsplit(self.path).path
        if path == "/count/count.asp":
            body = COUNTER
        elif path.endswith("/flash/78072.htm"):
            port = self.server.server_address[1]
            body = (f'<embed width="950px;" src="http://127.0.0.1:{port}/game/78072.swf" '
                    'type="application/x-shockwave-flash">').encode("gbk")
        else:
            body = (f"<html><body><a href='/f/1'>岚澈造梦西游辅助V{self.server.version}.zip</a>"
                    "</body></html>").encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--lifetime", type=float, default=180.0)
    args = parser.parse_args()

    server = HTTPServer(("127.0.0.1", args.port), Handler)
    server.version = args.version
    server.timeout = 0.5
    end = time.monotonic() + args.lifetime
    print(f"ready {server.server_address[1]}", flush=True)
    while time.monotonic() < end:
        server.handle_request()
    server.server_close()


if __name__ == "__main__":
    main()
