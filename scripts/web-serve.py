#!/usr/bin/python3
"""Serves the browser build's folder over HTTP (a static server, no cache
headers, .wasm with its proper type). Binds to 127.0.0.1 unless --host says
otherwise, e.g. --host 0.0.0.0 to reach it from a phone on the same
network.

usage: web-serve.py FOLDER [--host H] [--port P]
"""
import argparse
import functools
import http.server


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def end_headers(self):
        # A rebuilt game must not be mixed with a cached old half.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        host = "127.0.0.1" if args.host in ("", "0.0.0.0") else args.host
        print(f"web: serving on http://{host}:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
